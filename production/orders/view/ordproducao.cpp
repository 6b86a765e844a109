/*
 * Builds and runs the production-order window: a master query for the order, detail queries for
 * its lines, tabs of editors and grids bound to them, and the commands that act on the order. The
 * constructor makes the queries first, then the widgets, the record controller, the rules and the
 * actions, and later steps find earlier widgets by object name. Moving to an order applies its
 * type's rules and refreshes captions, sales figures and the chosen list. Saving posts the open
 * rows, lets the rules complete them, writes through the controller and reads the order again.
 */
#include "production/orders/view/ordproducao.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/numberformat.h"
#include "messaging/email/model/eventoemail.h"
#include "production/appointments/controller/apontamento.h"
#include "production/appointments/orm/apontamento.h"
#include "production/orders/controller/checklist.h"
#include "production/orders/controller/estrutura.h"
#include "production/orders/controller/form_ordproducao.h"
#include "production/orders/controller/ordproducao.h"
#include "production/orders/model/ordproducao.h"
#include "production/orders/orm/ordproducao.h"
#include "purchasing/approval/model/tpaprovacao.h"
#include "purchasing/requests/view/dialogo_gerar_solicitacao.h"
#include "stock/weight/view/calculo_peso.h"
#include "transport/vehicles/model/veiculo.h"
#include "reports/definitions/model/modelreport.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "ui/record/view/campos_documento.h"
#include "ui/record/view/campos_valor.h"
#include "ui/dialogs/controller/dlttabela.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/localizar_produto.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_itordcompra.h"
#include "ui/search/view/localizar_pedido.h"
#include "ui/dialogs/controller/selecionar_entrada.h"
#include "ui/search/view/localizar_entrada.h"
#include "ui/search/view/localizar_saida.h"
#include "ui/search/view/localizar_orcamento.h"
#include "ui/search/view/localizar_veiculo.h"
#include "persistence/rotina/xregistro.h"

namespace orvane::production::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using namespace sales::view::documento;
using persistence::session;
using persistence::TGetSQL;

namespace {

// The users' column layouts of the form's grids (the store keeps nothing of its own).
ui::TControllerCxGrid& layouts() {
  // A function-local static is built on first use and lives until the program ends. The grids are
  // given a pointer to it through setLayoutStore, so it has to outlive the windows that own them;
  // a store held by one form would not serve the next.
  static ui::TControllerCxGrid store;
  return store;
}

// The line pages whose captions carry their row counts.
struct PaginaLinhas {
  // Object name of the tab page, looked up with findChild, so it must equal the name given to the
  // page in criarPaginas.
  const char* nome;
  // Caption without the count, kept apart so that each refresh starts from the plain text and a
  // count is not appended to an older one.
  const char* titulo;
};
// AtualizarTitulosAbas pairs this table with its own list of queries by index: entry 0 goes with
// qrymaterial_, entry 1 with qryrecurso_, entry 4 with qryapontamento_. A row added or moved here
// needs the same change there, or a tab shows the count of another grid.
constexpr PaginaLinhas kPaginasLinhas[] = {
    {"tbsmaterial", "&Matéria-Prima"},
    {"tbsrecurso", "R&ecurso"},
    {"tbscusto", "&Serviço Terceirizado"},
    {"tbsfrete", "Frete"},
    {"tbsapontamento", "&Apontamento"},
};

// The sales figures of the value group: caption, object name, member.
struct CampoPainel {
  const char* titulo;
  // The name has to begin with a three-letter prefix, because criarPaginas drops the first three
  // characters to name the label: "txtvlvenda" gives "lblvlvenda".
  const char* nome;
  // A pointer to member lets one loop read each figure out of a Painel result, instead of a
  // separate statement for each editor.
  orvane::core::Currency orvane::production::TControllerFormOrdProducao::Painel::*valor;
};
using Painel = orvane::production::TControllerFormOrdProducao::Painel;
// The endings of "txtvlrecurso2" and "txtvlcusto2" keep their labels apart from "lblvlrecurso" and
// "lblvlcusto", which belong to the order's own fields in the same group. Three of the names are
// also compared by text in AtualizarPainel to choose the colour, so renaming one means changing it
// there too.
const CampoPainel kPainel[] = {
    {"Venda", "txtvlvenda", &Painel::vlvenda},
    {"Matéria-Prima Orçada", "txtvlmateriaprima", &Painel::vlmateriaprima},
    {"Serviço Terceiro", "txtvlservicoterceiro", &Painel::vlservicoterceiro},
    {"Ordem de Compra", "txtvlordcompra", &Painel::vlordcompra},
    {"Recurso Orçado", "txtvlrecurso2", &Painel::vlrecurso},
    {"Valor Apontamento", "txtvlapontamento", &Painel::vlapontamento},
    {"Custo", "txtvlcusto2", &Painel::vlcusto},
    {"Imposto", "txtvlimposto", &Painel::vlimposto},
    {"Lucro", "txtvllucro", &Painel::vllucro},
    {"Lucro Líquido", "txtvlliquido", &Painel::vlliquido},
};

// The view of each "Consulta" list: its columns in the grid's order.
std::vector<widgets::Column> colunasConsulta(const std::string& tabela) {
  // The account-plan and cost-centre columns are listed here whatever the company uses.
  // exibir_consulta turns them on or off afterwards by their key, so a renamed field here escapes
  // that rule unless it is renamed there as well.
  if (tabela == "ordcompra")
    return {col("cdordcompra", "Código"),
            col("dtemissao", "Dt Emissão"),
            col("dtpreventrega", "Dt Previsão Entrega", true, true, 140),
            col("nmstordcompra", "Status"),
            col("cdfornecedor", "Cód Fornecedor"),
            col("nmfornecedor", "Nome Fornecedor"),
            col("cddigitado", "Cód Produto"),
            col("nmproduto", "Nome Produto"),
            col("nuclfiscal", "NCM"),
            soma(col("qtitem", "Qtd", true, true, 80)),
            soma(col("qtatendida", "Qt Atendida", true, true, 95)),
            soma(col("qtpeca", "Qt Peça", true, true, 80)),
            col("qtpesounitario", "Peso Unitário", true, true, 100),
            col("vlpeca", "Vl Peça", true, true, 100),
            col("vlunitario", "Vl Unitário", true, true, 100),
            soma(col("vltotal", "Total", true, true, 95), true),
            soma(col("vlicms", "ICMS", true, true, 95), true),
            soma(col("vlicmssubtrib", "ICMS Sub Trib", true, true, 95), true),
            soma(col("vlipi", "IPI", true, true, 95), true),
            soma(col("vlfrete", "Frete", true, true, 95), true),
            soma(col("vldesconto", "Desconto", true, true, 95), true),
            col("nuplconta", "Cód Plano Conta"),
            col("nmplconta", "Plano Conta"),
            col("nucntcusto", "Cód Centro Custo"),
            col("nmcntcusto", "Centro Custo"),
            col("dtiqf", "Dt IQF"),
            col("status", "Status Prazo")};
  // This list shares the keys nuplconta and nmplconta with the purchase orders, and
  // exibir_consulta treats both lists alike for them. Its cost-centre columns are not covered by
  // that rule and keep the visibility given here.
  if (tabela == "requisicao")
    return {col("cdrequisicao", "Código"),
            col("dtemissao", "Dt Emissão"),
            col("dtbaixa", "Dt Baixa"),
            col("cddigitado", "Cód Produto"),
            col("nmproduto", "Nome Produto"),
            col("nuclfiscal", "NCM"),
            soma(col("qtitem", "Qtd", true, true, 80)),
            col("cdordcompra", "Cód Ordem Compra"),
            col("qtordcompra", "Qt Ord Compra", true, true, 100),
            col("nunivel", "C ód Centro Custo"),
            col("nmcntcusto", "Nome Centro Custo"),
            col("cdfuncionario", "Cód Funcionário"),
            col("nmfuncionario", "Nome Funcionário"),
            col("nuplconta", "Cód Plano Contas"),
            col("nmplconta", "Nome Plano Contas"),
            col("nmstrequisicao", "Status")};
  if (tabela == "saida")
    return {col("nusaida", "Nota Fiscal"),    col("dtemissao", "Emissão"),
            col("nmtpsaida", "Tipo"),         col("cdcliente", "Cód Cliente"),
            col("nmcliente", "Cliente"),      col("cdcfop", "CFOP"),
            col("cdproduto", "Cód Produto"),  col("nuclfiscal", "NCM"),
            col("nmproduto", "Nome Produto"), soma(col("qtitem", "Quantidade", true, true, 80))};
  if (tabela == "entrada")
    return {col("nuentrada", "Número"),
            col("cdcfop", "CFOP"),
            col("dtemissao", "Emissão"),
            col("dtsaida", "Entrada"),
            col("cdordcompra", "Ord Compra"),
            col("cdfornecedor", "Cód Fornecedor"),
            col("nmfornecedor", "Fornecedor"),
            col("cddigitado", "Cód Produto"),
            col("nmproduto", "Produto"),
            col("nmtpproduto", "Tp Produto"),
            col("nuclfiscal", "NCM"),
            soma(col("qtitem", "Quantidade", true, true, 80)),
            col("vlunitario", "Unitário", true, true, 100),
            soma(col("vltotal", "Total", true, true, 95), true),
            soma(col("vlicms", "ICMS", true, true, 95), true),
            soma(col("vlipi", "IPI", true, true, 95), true),
            soma(col("vlfrete", "Frete", true, true, 95), true),
            soma(col("vldesconto", "Desconto", true, true, 95), true),
            soma(col("vlicmsst", "ICMS ST", true, true, 95), true)};
  // The movement type is carried in a hidden column beside its readable name. The cell style in
  // criarConsulta reads tpmovto from the row to colour nmtpmovto, so the query has to deliver it
  // even though the user does not see it.
  if (tabela == "movto")
    return {col("cdmovto", "Código"),
            col("cdrequisicao", "Requisição"),
            col("dtemissao", "Emissão"),
            col("nmtpmovto", "Tipo"),
            col("cddigitado", "Código Produto"),
            col("nmproduto", "Nome Produto"),
            col("nuclfiscal", "NCM"),
            soma(col("qtitem", "Quantidade", true, true, 80)),
            col("vlunitario", "Vl Unitário", true, true, 100),
            soma(col("vltotal", "Total", true, true, 95), true),
            oculta(col("tpmovto", "Tipo Movimento"))};
  if (tabela == "solicitacao")
    return {col("cdsolicitacao", "Solicitação"),
            col("dtemissao", "Emissão"),
            col("cddigitado", "Cód Produto"),
            col("nmproduto", "Nome Produto"),
            col("nuclfiscal", "NCM"),
            col("nmunidade", "Unidade"),
            soma(col("qtitem", "Quantidade", true, true, 80)),
            soma(col("qtpeca", "Qt Peça", true, true, 80)),
            col("dsformula", "Fórmula"),
            col("qtpesounitario", "Peso Unitário", true, true, 100),
            col("dsobservacao", "Observação"),
            col("cdrequisicao", "Requisição"),
            col("cdpedidomaterial", "Cotação"),
            col("nuplconta", "Nº Plano Conta"),
            col("nmplconta", "Plano de Contas")};
  if (tabela == "hstordproducao")
    return {col("nmstordproducao", "Status"), col("nmusuario", "Usuário"), col("nmcomputador", "Computador"),
            col("tsinclusao", "Data e hora"), col("dsjustificativa", "Justificativa")};
  // A table without a view gives an empty vector. exibir_consulta takes that as a sign to leave
  // the grid's columns and layout as they are, and still runs the list's SQL.
  return {};
}

// What a double click on a "Consulta" cell opens: by the list and the
// clicked field, the table and the field holding its code.
struct AberturaConsulta {
  const char* tabela;
  // The column that was clicked, compared with the grid's current column and not with its caption.
  const char* campo;
  const char* abre;
  // The field whose value is handed to the opened form. It may differ from the clicked one: a
  // click on "nusaida" shows an invoice number, but the record is opened by "cdsaida". The field
  // has to be in the list's query; it need not be a column of the grid.
  const char* codigo;
};
// abrirDaConsulta walks this table from the top and stops at the first entry whose list and
// clicked column both match. A column missing from it does nothing on a double click.
constexpr AberturaConsulta kAberturasConsulta[] = {
    {"ordcompra", "cdordcompra", "ordcompra", "cdordcompra"},
    {"ordcompra", "cdfornecedor", "fornecedor", "cdfornecedor"},
    {"ordcompra", "cddigitado", "produto", "cdproduto"},
    {"requisicao", "cdordcompra", "ordcompra", "cdordcompra"},
    {"requisicao", "cdrequisicao", "requisicao", "cdrequisicao"},
    {"requisicao", "cdfuncionario", "funcionario", "cdfuncionario"},
    {"requisicao", "cddigitado", "produto", "cdproduto"},
    {"saida", "cdproduto", "produto", "cdproduto"},
    {"saida", "nusaida", "saida", "cdsaida"},
    {"saida", "cdcliente", "cliente", "cdcliente"},
    {"saida", "cdcfop", "cfop", "cdcfop"},
    {"entrada", "cddigitado", "produto", "cdproduto"},
    {"entrada", "nuentrada", "entrada", "cdentrada"},
    {"entrada", "cdordcompra", "ordcompra", "cdordcompra"},
    {"entrada", "cdcfop", "cfop", "cdcfop"},
    {"entrada", "cdfornecedor", "fornecedor", "cdfornecedor"},
    {"movto", "cdmovto", "movto", "cdmovto"},
    {"movto", "cddigitado", "produto", "cdproduto"},
    {"movto", "cdrequisicao", "requisicao", "cdrequisicao"},
    {"solicitacao", "cdsolicitacao", "solicitacao", "cdsolicitacao"},
    {"solicitacao", "cdrequisicao", "requisicao", "cdrequisicao"},
    {"solicitacao", "cdpedidomaterial", "pedidomaterial", "cdpedidomaterial"},
    {"solicitacao", "cddigitado", "produto", "cdproduto"},
};

// The hidden actions that open a related record: the table (its hint), the
// dataset read (0 the order, 1 finished products, 2 raw materials, 3
// resources, 4 appointments, 5 lots out) and the field holding the code.
struct AberturaRelacionada {
  // Also the QAction's object name, by which kRotulosAbertura and the double click on the resource
  // grid find it.
  const char* acao;
  const char* tabela;
  // Index into the vector origens built in criarAcoes, used there without a range test. It must
  // stay between 0 and 5, and the order of that vector must stay the one described above.
  int dataset;
  const char* campo;
};
// Two entries may open the same table from different rows: "produto" is reached from the order's
// product, from a finished-product line, from that line's raw material and from a material line.
// What tells them apart is the dataset number and the code field, not the table.
constexpr AberturaRelacionada kAberturas[] = {
    {"actabrirpedido", "pedido", 0, "cdpedido"},
    {"actabrirorcamento", "orcamento", 0, "cdorcamento"},
    {"actabrirproduto", "produto", 0, "cdproduto"},
    {"actabrircliente", "cliente", 0, "cdcliente"},
    {"actabrirsaida1", "saida", 0, "cdsaida"},
    {"actabrirentrada", "entrada", 0, "cdentrada"},
    {"actabrirtpordproducao", "tpordproducao", 0, "cdtpordproducao"},
    {"actabrirtransportadora", "transportadora", 0, "cdtransportadora"},
    {"actabrirveiculo", "veiculo", 0, "cdveiculo"},
    {"actabrirequipamento1", "equipamento", 0, "cdequipamento"},
    {"actabrirfuncionario1", "funcionario", 0, "cdfuncionario"},
    {"actabrirrequisicaoproducao", "requisicaoproducao", 0, "cdrequisicaoproducao"},
    {"actabrirprodutoacabado", "produto", 1, "cdproduto"},
    {"actabrirprodutomateriaprimaacabado", "produto", 1, "cdprodutomateriaprima"},
    {"actabrirprodutomateriaprima", "produto", 2, "cdproduto"},
    {"actabrirtpequipamento", "tpequipamento", 3, "cdtpequipamento"},
    {"actabrirfuncionarioexecucao", "funcionario", 3, "cdfuncionarioexecucao"},
    {"actabrirfuncionarioinspecao", "funcionario", 3, "cdfuncionarioinspecao"},
    {"actabrirfuncionarioapontamento", "funcionario", 4, "cdfuncionario"},
    {"actabrirequipamento", "equipamento", 4, "cdequipamento"},
    {"actabrirordcompralote", "ordcompra", 5, "cdordcompra"},
};
// The vehicle's texts of the "Veículo" group: field, caption.
constexpr std::pair<const char*, const char*> kTextosVeiculo[] = {
    {"nmmarca", "Marca"},
    {"nmmodelo", "Modelo"},
    {"nmcor", "Cor"},
    {"nuchassi", "Chassi"},
    {"nuano", "Ano"},
    {"dsmodeloplataforma", "Modelo Plataforma"},
    {"nmcorplataforma", "Cor Plataforma"},
    {"nmmarcamarcha", "Marca Marcha"},
    {"nmmodelomarcha", "Modelo Marcha"},
    {"nuanomarcha", "Ano Marcha"},
    {"numarcha", "Nº Marcha"},
    {"nuseriemarcha", "Nº Série Marcha"},
};
// The captions and texts whose double click runs one of them.
constexpr std::pair<const char*, const char*> kRotulosAbertura[] = {
    {"lblnupedido", "actabrirpedido"},
    {"txtNMCLIENTE2", "actabrircliente"},
    {"txtnmcliente", "actabrircliente"},
    {"txtnmtransportadora", "actabrirtransportadora"},
    {"lblnusaida", "actabrirsaida1"},
    {"lblnuentrada", "actabrirentrada"},
    {"lblcdorcamento", "actabrirorcamento"},
    {"lblcdveiculo", "actabrirveiculo"},
    {"txtcdrequisicaoproducao", "actabrirrequisicaoproducao"},
    {"lblcdtpordproducao", "actabrirtpordproducao"},
    {"lblcdtpgradevalor", "actabrirtpordproducao"},
    {"lblcdequipamento", "actabrirequipamento1"},
    {"lblcdequipamento2", "actabrirequipamento1"},
    {"lblcdfuncionario", "actabrirfuncionario1"},
    {"lblcdfuncionariosolicitante", "actabrirfuncionario1"},
    {"lblcddigitado", "actabrirproduto"},
    {"txtnmmarca", "actabrircliente"},
    {"txtnmmodelo", "actabrircliente"},
    {"txtnmcor", "actabrircliente"},
    {"txtnuchassi", "actabrircliente"},
    {"txtnuano", "actabrircliente"},
    {"txtdsmodeloplataforma", "actabrircliente"},
    {"txtnmcorplataforma", "actabrircliente"},
    {"txtnmmarcamarcha", "actabrircliente"},
    {"txtnmmodelomarcha", "actabrircliente"},
    {"txtnuanomarcha", "actabrircliente"},
    {"txtnumarcha", "actabrircliente"},
    {"txtnuseriemarcha", "actabrircliente"},
};

}  // namespace

// Returns a reference to the static pointer, so that the constructor and the destructor can assign
// through it. It is null while no form is registered, which callers have to test.
TfrmOrdProducao*& TfrmOrdProducao::ativo() {
  static TfrmOrdProducao* f = nullptr;
  return f;
}

// The order of the steps below matters. Queries must exist before the widgets that bind to them,
// widgets before the actions that look them up by name, and the controller's handlers before the
// ones that wrap them. Callbacks given to the grids refer to members created later and read them
// when they run, not when they are set.
TfrmOrdProducao::TfrmOrdProducao(QWidget* owner) : RecordFormWindow(owner, "frmordproducao", "Ordem Produção") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  // The joins are LEFT joins so that an order without a sales-order item, vehicle, customer or
  // inspector still opens, with those columns null. The customer comes in twice: C is the order's
  // own, CP the one of the sales order, shown as NMCLIENTE2. MODELO, MARCA and COR are also joined
  // twice, for the vehicle and for its gearbox or platform.
  qry_->setSql(
      "SELECT O.*, S.NMSTORDPRODUCAO, P.NMPRODUTO, U.NMUNIDADE, C.NMCLIENTE, T.NMTRANSPORTADORA, "
      "FI.NMFUNCIONARIO AS NMFUNCIONARIOINSPECAO, FA.NMFUNCIONARIO AS NMFUNCIONARIOANALISTA, PD.CDPEDIDO, "
      "PD.NUPEDIDO, CP.NMCLIENTE AS NMCLIENTE2, RP.CDREQUISICAOPRODUCAO, IP.CDITORCAMENTO, IP.NUCOTACAO, "
      "P.DSPRODUTO, PO.NMPRODUTO AS NMPRODUTOPRINCIPAL, IP.NUITEM, TF.NMTPFRETE, V.NUCHASSI, V.NUANO, "
      "V.DSMODELOPLATAFORMA, V.NUMARCHA, V.NUSERIEMARCHA, V.NUANOMARCHA, MA.NMMARCA, MO.NMMODELO, CO.NMCOR, "
      "CPL.NMCOR AS NMCORPLATAFORMA, MM.NMMODELO AS NMMODELOMARCHA, MAM.NMMARCA AS NMMARCAMARCHA FROM ORDPRODUCAO O "
      "LEFT JOIN ITREQUISICAOPRODUCAO RP ON RP.CDEMPRESA=O.CDEMPRESA AND "
      "RP.CDITREQUISICAOPRODUCAO=O.CDITREQUISICAOPRODUCAO "
      "LEFT JOIN ITPEDIDO IP ON IP.CDEMPRESA=O.CDEMPRESA AND IP.CDITPEDIDO=O.CDITPEDIDO "
      "LEFT JOIN PEDIDO PD ON PD.CDEMPRESA=IP.CDEMPRESA AND PD.CDPEDIDO=IP.CDPEDIDO "
      "LEFT JOIN CLIENTE CP ON CP.CDEMPRESA=PD.CDEMPRESA AND CP.CDCLIENTE=PD.CDCLIENTE "
      "LEFT JOIN TPFRETE TF ON TF.CDTPFRETE=PD.CDTPFRETE "
      "LEFT JOIN VEICULO V ON V.CDEMPRESA=O.CDEMPRESA AND V.CDVEICULO=O.CDVEICULO "
      "LEFT JOIN MARCA MA ON MA.CDEMPRESA=V.CDEMPRESA AND MA.CDMARCA=V.CDMARCA "
      "LEFT JOIN MODELO MO ON MO.CDEMPRESA=V.CDEMPRESA AND MO.CDMODELO=V.CDMODELO "
      "LEFT JOIN COR CO ON CO.CDEMPRESA=V.CDEMPRESA AND CO.CDCOR=V.CDCOR "
      "LEFT JOIN COR CPL ON CPL.CDEMPRESA=V.CDEMPRESA AND CPL.CDCOR=V.CDCORPLATAFORMA "
      "LEFT JOIN MODELO MM ON MM.CDEMPRESA=V.CDEMPRESA AND MM.CDMODELO=V.CDMODELOMARCHA "
      "LEFT JOIN MARCA MAM ON MAM.CDEMPRESA=V.CDEMPRESA AND MAM.CDMARCA=V.CDMARCAMARCHA "
      "LEFT JOIN STORDPRODUCAO S ON S.CDSTORDPRODUCAO=O.CDSTORDPRODUCAO "
      "LEFT JOIN PRODUTO P ON P.CDEMPRESA=O.CDEMPRESA AND P.CDPRODUTO=O.CDPRODUTO "
      "LEFT JOIN ORCAMENTO OC ON OC.CDEMPRESA=O.CDEMPRESA AND OC.CDORCAMENTO=O.CDORCAMENTO "
      "LEFT JOIN PRODUTO PO ON PO.CDEMPRESA=OC.CDEMPRESA AND PO.CDPRODUTO=OC.CDPRODUTO "
      "LEFT JOIN UNIDADE U ON U.CDEMPRESA=P.CDEMPRESA AND U.CDUNIDADE=P.CDUNIDADE "
      "LEFT JOIN CLIENTE C ON C.CDEMPRESA=O.CDEMPRESA AND C.CDCLIENTE=O.CDCLIENTE "
      "LEFT JOIN TRANSPORTADORA T ON T.CDEMPRESA=O.CDEMPRESA AND T.CDTRANSPORTADORA=O.CDTRANSPORTADORA "
      "LEFT JOIN FUNCIONARIO FI ON FI.CDEMPRESA=O.CDEMPRESA AND FI.CDFUNCIONARIO=O.CDFUNCIONARIOINSPECAO "
      "LEFT JOIN FUNCIONARIO FA ON FA.CDEMPRESA=O.CDEMPRESA AND FA.CDFUNCIONARIO=O.CDFUNCIONARIOANALISTA "
      "WHERE O.CDEMPRESA=:CDEMPRESA AND O.CDORDPRODUCAO=:CDORDPRODUCAO");
  // The select gathers columns from many tables, so the one that receives the writes is named
  // here. The joined names are for display.
  qry_->setUpdateTable("ordproducao");
  // Makes one detail query. Its SQL uses the parameters CDEMPRESA and CDORDPRODUCAO, which nothing
  // in this constructor sets on it: they are the names of the master's key fields, and the link to
  // qry_ supplies them. A new detail must keep those parameter names.
  auto detalhe = [&](std::unique_ptr<db::Query>& q, const std::string& sql, const char* tabela) {
    q = std::make_unique<db::Query>(con);
    q->setSql(sql);
    q->setUpdateTable(tabela);
    q->setMaster(qry_.get());
  };
  // PRODUTO is joined twice: P names the finished product of the line, M the raw material it was
  // made from.
  detalhe(qryproduto_,
          "SELECT I.*, P.NMPRODUTO, P.NUCLFISCAL, U.NMUNIDADE, M.NMPRODUTO AS NMPRODUTOMATERIAPRIMA FROM ITORDPRODUCAO I "
          "LEFT JOIN PRODUTO P ON P.CDEMPRESA=I.CDEMPRESA AND P.CDPRODUTO=I.CDPRODUTO "
          "LEFT JOIN UNIDADE U ON U.CDEMPRESA=P.CDEMPRESA AND U.CDUNIDADE=P.CDUNIDADE "
          "LEFT JOIN PRODUTO M ON M.CDEMPRESA=I.CDEMPRESA AND M.CDPRODUTO=I.CDPRODUTOMATERIAPRIMA "
          "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDORDPRODUCAO=:CDORDPRODUCAO ORDER BY I.CDITORDPRODUCAO",
          "itordproducao");
  // QTESTOQUE is renamed QTESTOQUEATUAL because the row colour compares it with the line's
  // quantity under that name, and PRUNIDADE is fetched for the rule that lets the second quantity
  // be typed. Lines are sorted by sequence, with the key settling equal numbers so that their
  // order does not change between readings.
  detalhe(qrymaterial_,
          "SELECT I.*, P.NMPRODUTO, P.BODIVIDIR, P.PRUNIDADE, P.NUCLFISCAL, P.QTESTOQUE AS QTESTOQUEATUAL, U.NMUNIDADE, "
          "U2.NMUNIDADE AS NMUNIDADE2, E.NMTPEQUIPAMENTO FROM ITORDPRODUCAOMATERIAL I "
          "LEFT JOIN PRODUTO P ON P.CDEMPRESA=I.CDEMPRESA AND P.CDPRODUTO=I.CDPRODUTO "
          "LEFT JOIN UNIDADE U ON U.CDEMPRESA=P.CDEMPRESA AND U.CDUNIDADE=P.CDUNIDADE "
          "LEFT JOIN UNIDADE U2 ON U2.CDEMPRESA=P.CDEMPRESA AND U2.CDUNIDADE=P.CDUNIDADE2 "
          "LEFT JOIN TPEQUIPAMENTO E ON E.CDEMPRESA=I.CDEMPRESA AND E.CDTPEQUIPAMENTO=I.CDTPEQUIPAMENTO "
          "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDORDPRODUCAO=:CDORDPRODUCAO ORDER BY I.NUSEQUENCIA, "
          "I.CDITORDPRODUCAOMATERIAL",
          "itordproducaomaterial");
  // The status colour is renamed NUCORSTATUS, the name that the row style of the resource grid
  // tests for. A step without a status has it null and keeps the plain style.
  detalhe(qryrecurso_,
          "SELECT I.*, FE.NMFUNCIONARIO AS NMFUNCIONARIOEXECUCAO, FI.NMFUNCIONARIO AS NMFUNCIONARIOINSPECAO, "
          "S.NUCOR AS NUCORSTATUS FROM ITORDPRODUCAORECURSO I "
          "LEFT JOIN STITORDPRODUCAORECURSO S ON S.CDSTITORDPRODUCAORECURSO=I.CDSTITORDPRODUCAORECURSO "
          "LEFT JOIN FUNCIONARIO FE ON FE.CDEMPRESA=I.CDEMPRESA AND FE.CDFUNCIONARIO=I.CDFUNCIONARIOEXECUCAO "
          "LEFT JOIN FUNCIONARIO FI ON FI.CDEMPRESA=I.CDEMPRESA AND FI.CDFUNCIONARIO=I.CDFUNCIONARIOINSPECAO "
          "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDORDPRODUCAO=:CDORDPRODUCAO ORDER BY I.NUSEQUENCIA, "
          "I.CDITORDPRODUCAORECURSO",
          "itordproducaorecurso");
  detalhe(qrycusto_,
          "SELECT I.*, P.NMPRODUTO FROM ITORDPRODUCAOCUSTO I "
          "LEFT JOIN PRODUTO P ON P.CDEMPRESA=I.CDEMPRESA AND P.CDPRODUTO=I.CDPRODUTO "
          "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDORDPRODUCAO=:CDORDPRODUCAO ORDER BY I.CDITORDPRODUCAOCUSTO",
          "itordproducaocusto");
  detalhe(qryfrete_,
          "SELECT I.*, P.NMPRODUTO, F.NMFORNECEDOR FROM ITORDPRODUCAOFRETE I "
          "LEFT JOIN PRODUTO P ON P.CDEMPRESA=I.CDEMPRESA AND P.CDPRODUTO=I.CDPRODUTO "
          "LEFT JOIN FORNECEDOR F ON F.CDEMPRESA=I.CDEMPRESA AND F.CDFORNECEDOR=I.CDFORNECEDOR "
          "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDORDPRODUCAO=:CDORDPRODUCAO ORDER BY I.NUSEQUENCIA, "
          "I.CDITORDPRODUCAOFRETE",
          "itordproducaofrete");
  // Weights, moisture and colours belong to the purchase-order item that is the lot, not to this
  // table, so they are read through the join and change there.
  detalhe(qrylote_,
          "SELECT L.*, I.PSBRUTO, I.PSTARA, I.QTUMIDADE, I.QTUMIDADECORRIGIDA, I.NUCOR, I.NUCORCORRIGIDA, I.CDORDCOMPRA, "
          "I.NUSEQUENCIA, I.QTHMF, T.NMTPITORDCOMPRA FROM ITORDPRODUCAOLOTESAIDA L "
          "LEFT JOIN ITORDCOMPRA I ON I.CDEMPRESA=L.CDEMPRESA AND I.CDITORDCOMPRA=L.CDITORDCOMPRA "
          "LEFT JOIN TPITORDCOMPRA T ON T.CDEMPRESA=I.CDEMPRESA AND T.CDTPITORDCOMPRA=I.CDTPITORDCOMPRA "
          "WHERE L.CDEMPRESA=:CDEMPRESA AND L.CDORDPRODUCAO=:CDORDPRODUCAO ORDER BY L.CDITORDPRODUCAOLOTESAIDA",
          "itordproducaolotesaida");
  // The equipment type is reached through the step of the routing the appointment belongs to:
  // APONTAMENTO to ITORDPRODUCAORECURSO to TPEQUIPAMENTO. An appointment tied to no step shows no
  // resource name.
  detalhe(qryapontamento_,
          "SELECT A.*, F.NMFUNCIONARIO, E.NMTPEQUIPAMENTO FROM APONTAMENTO A "
          "LEFT JOIN FUNCIONARIO F ON F.CDEMPRESA=A.CDEMPRESA AND F.CDFUNCIONARIO=A.CDFUNCIONARIO "
          "LEFT JOIN ITORDPRODUCAORECURSO R ON R.CDEMPRESA=A.CDEMPRESA AND R.CDITORDPRODUCAORECURSO=A.CDITORDPRODUCAORECURSO "
          "LEFT JOIN TPEQUIPAMENTO E ON E.CDEMPRESA=R.CDEMPRESA AND E.CDTPEQUIPAMENTO=R.CDTPEQUIPAMENTO "
          "WHERE A.CDEMPRESA=:CDEMPRESA AND A.CDORDPRODUCAO=:CDORDPRODUCAO ORDER BY A.CDAPONTAMENTO",
          "apontamento");

  detalhe(qryitdetalhe_,
          "SELECT * FROM ITDETALHE WHERE CDEMPRESA=:CDEMPRESA AND CDORDPRODUCAO=:CDORDPRODUCAO ORDER BY NUSEQUENCIA, "
          "CDITDETALHE",
          "itdetalhe");
  detalhe(qryapontamentotratamento_,
          "SELECT * FROM APONTAMENTOTRATAMENTO WHERE CDEMPRESA=:CDEMPRESA AND CDORDPRODUCAO=:CDORDPRODUCAO ORDER BY "
          "CDAPONTAMENTOTRATAMENTO",
          "apontamentotratamento");
  // The readings of a treatment, written with the order.
  qryapontamentotratamento_->beforeInsert = [this](db::Dataset&) {
    // A row can be added while the order itself is still being inserted. The order is then posted
    // first, so that the new row has a parent with a code to copy, and put back into edit, so that
    // typing and the final save go on as before. With an order already being edited, or merely
    // shown, nothing is done here.
    if (qry_->state() != db::Dataset::State::Insert) return;
    qry_->post();
    qry_->edit();
  };
  qryapontamentotratamento_->onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    // The key is drawn when the row is created, not when it is saved, so the number is in place
    // before the row is posted.
    d.field("cdapontamentotratamento").setInt64(persistence::TGerar::GerarCodigo("apontamentotratamento"));
    // Copied by hand from the master, since the row must carry the order's code to be found by the
    // detail query when it is read again.
    d.field("cdordproducao").setValue(qry_->field("cdordproducao").value());
    ui::TRegistro::set_insert(d);
  };
  qryapontamentotratamento_->beforePost = [](db::Dataset& d) { ui::TRegistro::set_update(d); };
  // A detail line takes the next number after the lines above it.
  qryitdetalhe_->beforeInsert = [this](db::Dataset&) {
    // Same rule as for the treatment readings: a new order is posted and reopened for editing
    // before its first detail line appears.
    if (qry_->state() != db::Dataset::State::Insert) return;
    qry_->post();
    qry_->edit();
  };
  qryitdetalhe_->onNewRecord = [this](db::Dataset& d) {
    const int antes = d.recordCount();  // the rows before the new one
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cditdetalhe").setInt64(persistence::TGerar::GerarCodigo("itdetalhe"));
    d.field("cdordproducao").setValue(qry_->field("cdordproducao").value());
    // The number is the count of rows plus one: with three lines the new one gets 4. It can be
    // typed over afterwards, as the column is open in the grid.
    d.field("nusequencia").setInt64(antes + 1);
    ui::TRegistro::set_insert(d);
  };
  qryitdetalhe_->beforePost = [](db::Dataset& d) { ui::TRegistro::set_update(d); };

  // Both helpers take the connection and the master query by reference and make detail queries of
  // their own. They have to exist before criarPaginas, which builds grids over those queries.
  checklists_ = std::make_unique<TControllerChecklists>(con, *qry_);
  estrutura_ = std::make_unique<TControllerEstrutura>(con, *qry_);

  // The widgets are built while the queries are still closed. Grid rules set in criarPaginas
  // mention regras_, which is created further down; most of them test it for null for that reason.
  criarCampos();
  criarPaginas();

  ui::TRegistro& reg = criarControlador("ordproducao", "Ordem Produção", "o", *qry_);
  // Two lists are kept: linhas holds the detail queries, adaptador the same ones preceded by the
  // order. A new detail query has to go into both, and also into the posting steps of
  // actSalvarExecute; left out of linhas, it would not be opened together with the order.
  std::vector<db::Query*> linhas = {qryproduto_.get(), qrymaterial_.get(), qryrecurso_.get(),
                                          qrycusto_.get(),   qryfrete_.get(),    qrylote_.get(),
                                          qryapontamento_.get()};
  std::vector<db::Query*> adaptador = {qry_.get(),      qryproduto_.get(), qrymaterial_.get(),    qryrecurso_.get(),
                                       qrycusto_.get(), qryfrete_.get(),   qrylote_.get(),        qryapontamento_.get()};
  // The checklists and, after them, the drawings bring their own number of queries, so they are
  // appended in loops instead of being named one by one.
  for (db::Query* q : checklists_->datasets()) {
    adaptador.push_back(q);
    linhas.push_back(q);
  }
  for (db::Query* q : estrutura_->datasets()) {
    adaptador.push_back(q);
    linhas.push_back(q);
  }
  adaptador.push_back(qryitdetalhe_.get());
  linhas.push_back(qryitdetalhe_.get());
  adaptador.push_back(qryapontamentotratamento_.get());
  linhas.push_back(qryapontamentotratamento_.get());
  reg.setSchemaAdapter(adaptador);
  // The lots out take and give back their purchase-order items in the
  // database as their rows are written (trigger itordproducaolotesaida_lote).
  reg.setPassoGravacao([this](db::Transaction& tr) {
    // A new appointment on a step of the routing concludes it and releases the next.
    for (const TApontamento& a : apontamentosNovos_) TControllerApontamento::ConcluirEtapa(tr, a);
  });
  // Everything tied to the order goes with it.
  reg.setPassoExclusao([this](db::Transaction& tr) {
    // Uses the code remembered before the delete, because when this step runs the current row is
    // no longer a reliable place to read it from. Zero means that no order was remembered, and
    // nothing is removed.
    if (excluida_ != 0) TControllerOrdProducao::Excluir(tr, excluida_);
  });
  {
    // The handler already present is copied by value and called first. Assigning over it without
    // the copy would lose whatever it does on a delete.
    auto antes = qry_->beforeDelete;
    qry_->beforeDelete = [this, antes](db::Dataset& d) {
      if (antes) antes(d);
      // Set after the earlier handler has returned, so a delete refused there by an exception does
      // not leave a new code behind.
      excluida_ = cdordproducao();
    };
  }
  for (db::Query* q : linhas) reg.addDataset(*q);
  // The list is captured by value because the vector is local to the constructor, while the
  // queries it points to belong to the form. The test on active() keeps a detail that is already
  // open from being opened again. It must be assigned before the first open below, which relies on
  // it to open the lines.
  qry_->afterOpen = [this, linhas](db::Dataset&) {
    for (db::Query* q : linhas)
      if (!q->active()) q->open();
  };
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // The code -1 stands for no order: the form starts with an empty master and, through afterOpen,
  // with its detail queries open, before the validations and rules below are attached.
  qry_->setParam("CDORDPRODUCAO", std::int64_t{-1});
  qry_->open();
  // A plate names a vehicle of the company, which the order takes; a plate of
  // no vehicle is refused, an empty one leaves the order without one.
  qry_->onValidate("nuplaca",
                   [this](db::Field&) { transport::TModelVeiculo::ConsistirVeiculoPlaca(*qry_, "nuplaca", 0, false); });
  // The aggregate is filled by position, and its members are references to queries of this form.
  // The sequence order, finished products, materials, resources, services, freight, lots,
  // appointments has to follow its declaration; two queries swapped here would still compile, as
  // they have the same type.
  regras_ = std::make_unique<TControllerFormOrdProducao>(
      DatasetsOrdProducao{*qry_, *qryproduto_, *qrymaterial_, *qryrecurso_, *qrycusto_, *qryfrete_, *qrylote_,
                          *qryapontamento_});
  // The type first: without one nothing of the new order is taken yet (its
  // code from the generator), and the refusal offers to make one.
  qry_->onNewRecord = [this, novo = qry_->onNewRecord](db::Dataset& d) {
    controlador().get_tipo_tabela_minumo();
    if (novo) novo(d);
  };
  estrutura_->ligarCampos();
  // Runs when the cursor settles on another order. ConfigurarTipo goes before AtualizarPainel
  // because the latter skips its calculation when the value group is hidden, and the rules may
  // have changed what is shown.
  qry_->afterScroll = [this](db::Dataset&) {
    ConfigurarTipo();
    AtualizarTitulosAbas();
    AtualizarPainel();
    // The description row is hidden when there is nothing to read in it. A text made of blanks
    // counts as empty, since it is trimmed before the test.
    const bool descricao = qry_->active() && !qry_->isEmpty() && !qry_->field("dsproduto").isNull() &&
                           !core::trimBlanks(qry_->field("dsproduto").asString()).empty();
    for (const char* n : {"lbldsproduto", "txtdsproduto"})
      if (QWidget* w = findChild<QWidget*>(n)) w->setVisible(descricao);
    // The documents of the order now on screen.
    ui::view::acao(this, [this] { atualizar_consulta(); });
  };
  // Choosing another type in the header changes which pages, fields and commands apply, so the
  // rules run at once and not just on the next scroll.
  qry_->onChange("cdtpordproducao", [this](db::Field&) { ConfigurarTipo(); });
  // After the first open, the lines get their caption handlers. afterOpen is simply assigned,
  // while afterPost and afterDelete keep the handler found there and call it before the captions
  // are recounted, so the count reflects the finished operation.
  for (db::Query* q : linhas) {
    // The captions follow the lines each time they are read again.
    q->afterOpen = [this](db::Dataset&) { AtualizarTitulosAbas(); };
    auto depois = q->afterPost;
    q->afterPost = [this, depois](db::Dataset& d) {
      if (depois) depois(d);
      AtualizarTitulosAbas();
    };
    auto excluido = q->afterDelete;
    q->afterDelete = [this, excluido](db::Dataset& d) {
      if (excluido) excluido(d);
      AtualizarTitulosAbas();
    };
  }

  // Has to follow criarPaginas: it looks up labels, combos and grids by name and attaches double
  // clicks and list refreshes to the ones it finds.
  criarAcoes();
  // Created after the pages, although the query page calls atualizar_consulta. That method tests
  // the pointer for null, which covers calls made before this point.
  abaconsulta_ = TAbaConsulta::New();
  // The type's rules have the last word over the record rules.
  reg.setRegrasForm([this] {
    // The callback can be asked for before the rules exist, in which case there is nothing to
    // apply.
    if (!regras_) return;
    // The company's settings go first and the type's rules after them. Where both name the same
    // control, the later call decides, so swapping the two would let the company setting override
    // the type.
    aplicarEmpresa();
    ConfigurarTipo();
  });
  ligarAcoes([this] { actSalvarExecute(); });
  // An order with appointments is refused before the question.
  QObject::disconnect(acao("actexcluir"), &QAction::triggered, this, nullptr);
  // The connection made by ligarAcoes was removed just above; with both in place a click would
  // start the deletion twice. PodeExcluir refuses by throwing, so the controller's question is not
  // reached for an order that cannot go. Without an order on screen the check is skipped and the
  // controller decides.
  connect(acao("actexcluir"), &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      if (temOrdem()) TControllerOrdProducao::PodeExcluir(cdordproducao());
      controlador().Excluir();
    });
  });
  // Qt calls slots in the order they were connected, so this runs after the handlers attached to
  // the same actions earlier. It locks again the quantities that entering edit mode may have
  // enabled.
  for (const char* a : {"actnovo", "acteditar"})
    connect(acao(a), &QAction::triggered, this, [this] { bloquearQuantidades(); });
  registrarUso(this);
  concluir();
  // The first form opened keeps the place; a second one does not take it over while the first is
  // alive.
  if (!ativo()) ativo() = this;
}

// Writes a document chosen in a search into the order. The field names are built from the table:
// "saida" fills "cdsaida" with the code and "nusaida" with the number looked up for it. The table
// name becomes part of the SQL text, because a name cannot be a parameter, so it has to be one of
// the form's own constants, "saida" or "entrada".
void TfrmOrdProducao::DocumentoEscolhido(const std::string& tabela, std::int64_t codigo) {
  qry_->field("cd" + tabela).setInt64(codigo);
  qry_->field("nu" + tabela)
      .setValue(TGetSQL::scalar("SELECT NU" + tabela + " FROM " + tabela + " WHERE CDEMPRESA=:E AND CD" + tabela + "=:C",
                                {{"E", session().cdempresa()}, {"C", codigo}}));
}

// Handles Enter in an invoice editor: the typed number is turned into the document's code, which
// is what the order stores. The number itself needs no writing, as the editor is bound to the "nu"
// field.
void TfrmOrdProducao::DocumentoPorNumero(const std::string& tabela, QLineEdit& editor) {
  const std::string texto = core::trimBlanks(editor.text().toStdString());
  // Blank or non-numeric text is ignored without a message. The limit of 18 characters keeps the
  // conversion below in range: a signed 64-bit integer goes up to 9223372036854775807, which has
  // 19 digits, so a number of 18 digits fits.
  if (!qry_->editing() || texto.empty() || texto.find_first_not_of("0123456789") != std::string::npos || texto.size() > 18)
    return;
  const std::int64_t numero = std::stoll(texto);
  // The two kinds of document have separate lookups. Both give -1 when the user cancels the choice
  // and 0 when nothing was found.
  const std::int64_t cd =
      tabela == "saida" ? ui::TfrmSelecionarEntrada::GetCdSaida(numero) : ui::TfrmSelecionarEntrada::GetCdEntrada(numero);
  // The choice among several documents of that number cancelled.
  if (cd == -1) {
    edtcodigo()->clear();
    return;
  }
  // A code of 0 ends the test at once. Otherwise the document is looked for in the current
  // company, so a code found by number but belonging elsewhere is refused as missing.
  if (cd == 0 || TGetSQL::getInt("SELECT COUNT(*) FROM " + tabela + " WHERE CDEMPRESA=:E AND CD" + tabela + "=:C",
                                 {{"E", session().cdempresa()}, {"C", cd}}) == 0) {
    // The text is selected and focused before the exception leaves, so that the user can type
    // another number over it straight away.
    editor.selectAll();
    editor.setFocus();
    throw core::ValidationError("Código " + texto + " inexistente na tabela " + tabela);
  }
  qry_->field("cd" + tabela).setInt64(cd);
}

// Ties the order to a sales-order item. The columns of the item are copied into the order by hand,
// because the joins of the master query are not read again until the order is reopened.
void TfrmOrdProducao::BuscarItemPedido() {
  if (!qry_->editing()) return;
  std::vector<std::int64_t> itens;
  std::string cdpedido;
  ui::view::LocalizarItensPedido("", itens, cdpedido);
  // An empty list means the search was cancelled, and the order stays as it was.
  if (itens.empty()) return;
  db::Query i(session().confire());
  // The quantity offered is what is still to be delivered: an item of 100 with 30 already attended
  // gives 70. COALESCE turns a null attended quantity into 0; without it the subtraction would be
  // null and the order would receive no quantity.
  i.setSql("SELECT IP.CDPEDIDO, P.NUPEDIDO, IP.CDDIGITADO, IP.QTITEM - COALESCE(IP.QTATENDIDA, 0) AS QTRESTANTE, "
           "IP.NUCOTACAO, IP.NUITEM, C.NMCLIENTE FROM ITPEDIDO IP JOIN PEDIDO P ON P.CDEMPRESA=IP.CDEMPRESA AND "
           "P.CDPEDIDO=IP.CDPEDIDO LEFT JOIN CLIENTE C ON C.CDEMPRESA=P.CDEMPRESA AND C.CDCLIENTE=P.CDCLIENTE "
           "WHERE IP.CDEMPRESA=:E AND IP.CDITPEDIDO=:I");
  i.setParam("E", session().cdempresa());
  // The search may return several items, but an order belongs to one, so the first is taken and
  // the rest are ignored.
  i.setParam("I", itens.front());
  i.open();
  if (i.isEmpty()) return;
  db::Query& o = *qry_;
  // This field is also what bloquearQuantidades tests: once it is set, the product and the ordered
  // quantities are locked there, since they come from the sales order. That is why they are filled
  // in here.
  o.field("cditpedido").setInt64(itens.front());
  // The item's product, and the quantity the sales order still waits for.
  o.field("cddigitado").setValue(i.field("cddigitado").value());
  o.field("qtitem").setValue(i.field("qtrestante").value());
  // Display columns that come from joins, filled so that the header shows the sales order before
  // the save. A column the query does not have is skipped instead of raising an error.
  for (const auto& [destino, origem] : {std::pair{"cdpedido", "cdpedido"}, std::pair{"nupedido", "nupedido"},
                                        std::pair{"nucotacao", "nucotacao"}, std::pair{"nuitem", "nuitem"},
                                        std::pair{"nmcliente2", "nmcliente"}})
    if (o.hasField(destino)) o.field(destino).setValue(i.field(origem).value());
}

TfrmOrdProducao::~TfrmOrdProducao() {
  // Clears the shared pointer when it refers to this form, so that it is not left pointing at a
  // destroyed window. A second form closing leaves the first one registered.
  if (ativo() == this) ativo() = nullptr;
  soltarEventos(this);
}

// Adds the type, issue date and status to the header row made by criarCabecalho.
void TfrmOrdProducao::criarCampos() {
  const Cabecalho cab = criarCabecalho("Ordem Produção");
  db::Query& q = *qry_;
  Pares topo{cab.grade, this, 4};
  // Starts at row 1, column 3 of the header's grid, leaving the cells before it to what
  // criarCabecalho places there.
  topo.linha = 1;
  topo.col = 3;
  topo.par("lblcdtpordproducao", "Tipo", lookup(q, "cdtpordproducao", "tpordproducao", this, {}, "cbxcdtpordproducao"));
  topo.par("lbldtemissao", "Emissão", nomeado(dataEdit(q, "dtemissao", this), "edtdtemissao"));
  // Read-only because the status name comes from a join; the status itself changes through the
  // menu of MudarStatus or a field of the order.
  topo.par("lblnmstordproducao", "Status", somenteLeitura(q, "nmstordproducao", this, "txtnmstordproducao"));
}

// Builds the tabs, whose order on screen is the order of the calls below. The object names given
// here are a contract: the type and company rules, the tab captions, the saved layouts and the
// double-click tables find pages, grids and editors by them, and a name that no longer matches is
// skipped in silence.
void TfrmOrdProducao::criarPaginas() {
  QTabWidget* pgc = RecordFormWindow::criarPaginas();
  auto pag = [pgc](const char* nome, const char* titulo) { return pagina(pgc, nome, titulo); };
  db::Query& q = *qry_;

  QWidget* cadastro = pag("tbscadastro", "Ca&dastro");
  auto* cl = new QVBoxLayout(cadastro);
  // The order's product, quantity and unit value stand on the tab itself:
  // they show with it, whatever the type makes of the group "Produto".
  auto* item = new QWidget(cadastro);
  item->setObjectName("pnlprodutoordem");
  Pares pi{new QGridLayout(item), this, 3};
  // F11 or the button while the order is typed: the chosen product by its
  // alternative code, else its code.
  auto* edtproduto = new widgets::DbButtonEdit(q, "cddigitado", cadastro);
  connect(edtproduto, &widgets::DbButtonEdit::searchRequested, this, [this, edtproduto] {
    // The search is allowed only while the order can take the value. Without the test on
    // isReadOnly, a product locked by the form could still be changed through F11.
    if (!qry_->editing() || edtproduto->isReadOnly()) return;
    ui::view::acao(this, [this] {
      ui::TParametroLocalizarProduto p;
      p.inicializar();
      const std::int64_t cd = ui::PesquisarProduto(p);
      // Zero is a cancelled search and leaves the product as it is.
      if (cd == 0) return;
      const std::string alternativo = core::trimBlanks(core::displayText(TGetSQL::scalar(
          "SELECT CDALTERNATIVO FROM PRODUTO WHERE CDEMPRESA=:E AND CDPRODUTO=:P", {{"E", session().cdempresa()}, {"P", cd}})));
      // The user works with the alternative code, so that one is written when the product has it:
      // product 120 with the alternative "AB-7" gives "AB-7", and without one, or with blanks,
      // "120".
      qry_->field("cddigitado").setString(alternativo.empty() ? std::to_string(cd) : alternativo);
    });
  });
  // bloquearQuantidades enables and disables this editor and "edtqtitem" by these names.
  pi.par("lblcddigitado", "Produto", nomeado(edtproduto, "edtcddigitado"),
         somenteLeitura(q, "nmproduto", cadastro, "txtnmproduto"));
  pi.par("lblqtitem", "Quantidade", nomeado(campo(q, "qtitem", cadastro), "edtqtitem"),
         somenteLeitura(q, "nmunidade", cadastro, "txtnmunidade"));
  pi.par("lblvlunitario", "Vl Unitário", numero(q, "vlunitario", cadastro, "edtvlunitario"));
  // The product's description, where it has one (after each scroll).
  pi.par("lbldsproduto", "Descrição", somenteLeitura(q, "dsproduto", cadastro, "txtdsproduto"));
  cl->addWidget(item);
  Grade g = grupo("Produto", "gbxproduto", cadastro);
  Pares p{g.g, this, 3};
  p.par("lblqtproducao", "Qt Produção", nomeado(campo(q, "qtproducao", cadastro), "edtqtproducao"));
  p.par("lblqtfaturado", "Qt Faturado", nomeado(campo(q, "qtfaturado", cadastro), "edtqtfaturado"));
  p.par("lbldtentrega", "Entrega", nomeado(dataEdit(q, "dtentrega", cadastro), "edtdtentrega"));
  p.par("lbldtprventrega", "Previsão", nomeado(dataEdit(q, "dtprventrega", cadastro), "edtdtprventrega"));
  p.par("lblnudias", "Nº dias", nomeado(campo(q, "nudias", cadastro), "edtnudias"));
  p.par("lblnudiasuteis", "Nº dias úteis", nomeado(campo(q, "nudiasuteis", cadastro), "edtnudiasuteis"));
  // Scheduled backwards from the promised delivery: the save plans the start,
  // raw-material and end dates.
  p.so(nomeado(new widgets::DbCheckBox(q, "bodtinicio", QStringLiteral("Calcular automaticamente"), cadastro),
               "ckbbodtinicio"));
  p.par("lblqtpeca", "Qt Peça", nomeado(campo(q, "qtpeca", cadastro), "edtqtpeca"));
  p.par("lblqtpecaproducao", "Qt Peça Prod.", nomeado(campo(q, "qtpecaproducao", cadastro), "edtqtpecaproducao"));
  p.par("lblqtpeso", "Qt Peso", nomeado(campo(q, "qtpeso", cadastro), "edtqtpeso"));
  p.par("lblqtpesoproducao", "Qt Peso Prod.", nomeado(campo(q, "qtpesoproducao", cadastro), "edtqtpesoproducao"));
  p.par("lbldsformula", "Fórmula", nomeado(campo(q, "dsformula", cadastro), "edtdsformula"));
  p.par("lbldstag", "Tag", nomeado(campo(q, "dstag", cadastro), "edtdstag"));
  p.par("lbldsdesenho", "Desenho", nomeado(campo(q, "dsdesenho", cadastro), "edtdsdesenho"));
  p.par("lbldsdesenhoposicao", "Posição", nomeado(campo(q, "dsdesenhoposicao", cadastro), "edtdsdesenhoposicao"));
  p.par("lbldsdesenhorevisao", "Revisão", nomeado(campo(q, "dsdesenhorevisao", cadastro), "edtdsdesenhorevisao"));
  // A code with a search beside it and the name shown read-only next to it. The name is part of
  // the master query, so it is not a field the order stores.
  QWidget* cliente = codigoBusca(q, "cdcliente", cadastro, buscaTabela(q, "cliente"));
  cliente->setObjectName("edtcdcliente");
  p.par("lblcdcliente", "Cliente", cliente, somenteLeitura(q, "nmcliente", cadastro, "txtnmcliente"));
  QWidget* transp = codigoBusca(q, "cdtransportadora", cadastro, buscaTabela(q, "transportadora"));
  transp->setObjectName("edtcdtransportadora");
  p.par("lblcdtransportadora", "Transportadora", transp,
        somenteLeitura(q, "nmtransportadora", cadastro, "txtnmtransportadora"));
  cl->addWidget(g.g->parentWidget());

  // The order's stage, value grid and equipment type, and the documents it came from or went to.
  Grade go = grupo("Ordem", "gbxordem", cadastro);
  Pares pg{go.g, this, 4};
  pg.par("lblcdetapa", "Etapa", lookup(q, "cdetapa", "etapa", cadastro, {}, "cbxcdetapa"));
  pg.par("lblcdtpgradevalor", "Tp Grade", lookup(q, "cdtpgradevalor", "tpgradevalor", cadastro, {}, "cbxcdtpgradevalor"));
  pg.par("lblcdtpequipamento", "Recurso",
         lookup(q, "cdtpequipamento", "tpequipamento", cadastro, {}, "cbxcdtpequipamento"));
  pg.par("lblcdordproducaoclassificacao", "Classificação",
         lookup(q, "cdordproducaoclassificacao", "ordproducaoclassificacao", cadastro, {},
                "cbxcdordproducaoclassificacao"));
  // The documents by their search (the button, while the order is typed) or,
  // for the invoices, by the number typed and Enter.
  const auto documento = [&q, cadastro](const char* campo, const char* nome) {
    // Shared by the quotation and the two invoices: a button editor on a field of the order that
    // accepts digits.
    auto* e = new widgets::DbButtonEdit(q, campo, cadastro);
    e->setObjectName(nome);
    somenteDigitos(e);
    return e;
  };
  widgets::DbButtonEdit* orcamento = documento("cdorcamento", "txtcdorcamento");
  connect(orcamento->button(), &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      if (!qry_->editing()) return;
      // The search returns 0 when it is cancelled, so the assignment is made just for a real
      // choice.
      if (const std::int64_t cd = ui::view::LocalizarOrcamento(); cd != 0) qry_->field("cdorcamento").setInt64(cd);
    });
  });
  pg.par("lblcdorcamento", "Orçamento", orcamento);
  pg.par("lblnmprodutoprincipal", "Produto Principal",
         somenteLeitura(q, "nmprodutoprincipal", cadastro, "txtnmprodutoprincipal"));
  for (const auto& [tabela, nome, rotulo, titulo] :
       {std::tuple{"saida", "txtnusaida", "lblnusaida", "Nota Fiscal"},
        std::tuple{"entrada", "txtnuentrada", "lblnuentrada", "Compra"}}) {
    // Copied into a std::string because the handlers below run long after the loop and must own
    // the table name.
    const std::string t = tabela;
    widgets::DbButtonEdit* e = documento(("nu" + t).c_str(), nome);
    // Two ways in for the same field: the button opens the search and goes through
    // DocumentoEscolhido, Enter resolves the typed number through DocumentoPorNumero.
    connect(e->button(), &QAction::triggered, this, [this, t] {
      ui::view::acao(this, [this, t] {
        if (!qry_->editing()) return;
        const std::int64_t cd = t == "saida" ? ui::view::LocalizarSaida(0) : ui::view::LocalizarEntrada(0);
        // DocumentoEscolhido fills code and number together; here nothing was typed, so the number
        // has to be fetched too.
        if (cd != 0) DocumentoEscolhido(t, cd);
      });
    });
    connect(e, &QLineEdit::returnPressed, this, [this, e, t] {
      ui::view::acao(this, [this, e, t] { DocumentoPorNumero(t, *e); });
    });
    pg.par(rotulo, titulo, e);
  }
  pg.par("lblcdrequisicaoproducao", "Requisição Produção",
         somenteLeitura(q, "cdrequisicaoproducao", cadastro, "txtcdrequisicaoproducao"));
  cl->addWidget(go.g->parentWidget());

  Grade gp = grupo("Pedido", "gbxpedido", cadastro);
  Pares pp{gp.g, this, 4};
  // The sales-order item search of the button (not F11), while the order is typed.
  auto* pedido = new widgets::DbButtonEdit(q, "nupedido", cadastro);
  pedido->setObjectName("txtnupedido");
  // The number cannot be typed, because an order is tied to an item of the sales order and a
  // number alone would not tell which one. The button is the way to set it.
  pedido->setReadOnly(true);
  connect(pedido->button(), &QAction::triggered, this, [this] { ui::view::acao(this, [this] { BuscarItemPedido(); }); });
  pp.par("lblnupedido", "Pedido", pedido);
  pp.par("lblnmcliente2", "Cliente", somenteLeitura(q, "nmcliente2", cadastro, "txtNMCLIENTE2"));
  pp.par("lblnucotacao", "Ordem Compra", somenteLeitura(q, "nucotacao", cadastro, "txtnucotacao"));
  pp.par("lblnuitem", "Nº Item", somenteLeitura(q, "nuitem", cadastro, "txtnuitem"));
  pp.par("lblnmtpfrete", "Tipo Frete", somenteLeitura(q, "nmtpfrete", cadastro, "txtnmtpfrete"));
  cl->addWidget(gp.g->parentWidget());

  Grade gv = grupo("Veículo", "gbxveiculo", cadastro);
  Pares pvei{gv.g, this, 4};
  // The plate, typed or chosen in the vehicle search (F11 too): its vehicle follows.
  auto* placa = new widgets::DbButtonEdit(q, "nuplaca", cadastro);
  placa->setObjectName("edtnuplaca");
  connect(placa, &widgets::DbButtonEdit::searchRequested, this, [this, placa] {
    // Same guard as on the product: the search must not write into an order that is merely shown,
    // nor into a locked editor.
    if (!qry_->editing() || placa->isReadOnly()) return;
    ui::view::acao(this, [this] {
      const std::int64_t cd = ui::view::LocalizarVeiculo();
      // The plate is written, not the vehicle's code. The validation of nuplaca set in the
      // constructor then resolves it, so a plate chosen here and one typed by hand take the same
      // path.
      if (cd != 0)
        qry_->field("nuplaca").setValue(TGetSQL::scalar("SELECT NUPLACA FROM VEICULO WHERE CDEMPRESA=:E AND CDVEICULO=:V",
                                                         {{"E", session().cdempresa()}, {"V", cd}}));
    });
  });
  // The label is named after the vehicle's code although the editor holds the plate;
  // kRotulosAbertura lists it under that name to open the vehicle on a double click.
  pvei.par("lblcdveiculo", "Placa", placa);
  // The vehicle of the plate as registered (its make, model and colour follow a plate typed).
  for (const auto& [campoNome, titulo] : kTextosVeiculo)
    pvei.par((std::string("lbl") + campoNome).c_str(), titulo,
             somenteLeitura(q, campoNome, cadastro, (std::string("txt") + campoNome).c_str()));
  cl->addWidget(gv.g->parentWidget());

  Grade en = grupo("Envase", "gbxenvase", cadastro);
  Pares pe{en.g, this, 4};
  pe.par("lblqttamborenvasado", "Qt Tambor Envasado", nomeado(campo(q, "qttamborenvasado", cadastro), "edtqttamborenvasado"));
  pe.par("lblqtsobra", "Qt Sobra", nomeado(campo(q, "qtsobra", cadastro), "edtqtsobra"));
  pe.par("lblqtresiduo", "Qt Resíduo", nomeado(campo(q, "qtresiduo", cadastro), "edtqtresiduo"));
  pe.par("lblqtperda", "Qt Perda", somenteLeitura(q, "qtperda", cadastro, "txtqtperda"));
  cl->addWidget(en.g->parentWidget());

  Grade v = grupo("Valores", "gbxvalor", cadastro);
  Pares pv{v.g, this, 4};
  // These six are fields of the order itself. The editors added after them in the same group are
  // plain texts with computed figures.
  pv.par("lblvlmaterial", "Matéria-Prima", numero(q, "vlmaterial", cadastro, "edtvlmaterial", kValor, false));
  pv.par("lblvlrecurso", "Recurso", numero(q, "vlrecurso", cadastro, "edtvlrecurso", kValor, false));
  pv.par("lblvlcusto", "Serviço Terceirizado", numero(q, "vlcusto", cadastro, "edtvlcusto", kValor, false));
  pv.par("lblvlfrete", "Frete", numero(q, "vlfrete", cadastro, "edtvlfrete", kValor, false));
  pv.par("lblqthora", "Horas", numero(q, "qthora", cadastro, "edtqthora", kValor, false));
  pv.par("lblvlproducao", "Total", numero(q, "vlproducao", cadastro, "edtvlproducao", kValor, false));
  // What the order sells for and what it costs, for an order of a sales-order item.
  for (const CampoPainel& c : kPainel) {
    // Not bound to a dataset: AtualizarPainel writes the text and the colour. Nothing shown here
    // is saved with the order.
    auto* t = new QLineEdit(cadastro);
    t->setObjectName(c.nome);
    t->setReadOnly(true);
    t->setAlignment(Qt::AlignRight);
    // Adding 3 to the pointer skips the "txt" prefix, so "txtvlcusto2" gets the label
    // "lblvlcusto2".
    pv.par((std::string("lbl") + (c.nome + 3)).c_str(), c.titulo, t);
  }
  // Kept out of kPainel, whose entries are currency amounts. AtualizarPainel fills it in a call of
  // its own.
  auto* horas = new QLineEdit(cadastro);
  horas->setObjectName("txtqtapontamento");
  horas->setReadOnly(true);
  horas->setAlignment(Qt::AlignRight);
  pv.par("lblqtapontamento", "Horas Apontadas", horas);
  cl->addWidget(v.g->parentWidget());
  cl->addStretch(1);

  // Makes a page with one line grid under its toolbar. From nome come the names "grd", "tlb" and
  // "act" plus that word: "material" gives "grdmaterial", "tlbmaterial" and "actmaterial". Rules,
  // F12 and saved layouts refer to those names. The grid is returned for the pages that add
  // behaviour to it.
  auto linhas = [&](const char* pagNome, const char* titulo, db::Query& d, const char* nome,
                    std::vector<widgets::Column> colunas) {
    QWidget* pg = pag(pagNome, titulo);
    auto* l = new QVBoxLayout(pg);
    auto* grade = new widgets::DataGrid(d, pg);
    grade->setObjectName(QString::fromStdString(std::string("grd") + nome));
    grade->setInteraction(&session().interaction());
    grade->setColumns(std::move(colunas));
    grade->setFooterVisible(true);
    QToolBar* tb = ui::view::Navegador(*grade, pg, QString::fromStdString(std::string("tlb") + nome));
    // The group-by box too, but on the resources and the freight.
    if (std::string(nome) != "recurso" && std::string(nome) != "frete") ui::view::AgruparNavegador(*tb, *grade);
    // The line actions receive both the order and the line query, as whether a line may change
    // depends on the state of the order.
    acoesDetalhe(tb, (std::string("act") + nome).c_str(), q, d, this);
    l->addWidget(tb);
    l->addWidget(grade, 1);
    return grade;
  };
  widgets::DataGrid* grdproduto = linhas("tbsitordproducao", "Produto Acabado", *qryproduto_, "itordproducao",
         {col("cddigitado", "Código", false, true, 90), col("nmproduto", "Produto", true, true, 220),
          col("nuclfiscal", "NCM", true, true, 80), col("nmunidade", "Unid", true, true, 40),
          soma(col("qtitem", "Quantidade", false, true, 90)), soma(col("qtproducao", "Produção", false, true, 90)),
          col("nulote", "Lote", false, true, 90), col("nubag", "Bag", false, true, 70),
          col("hrinicio", "Início", false, true, 70), col("hrfim", "Fim", false, true, 70),
          col("cddigitadomateriaprima", "Código Matéria-Prima", false, true, 90),
          col("nmprodutomateriaprima", "Matéria-Prima", true, true, 180), col("qtlargura", "Largura", false, true, 70),
          col("qtcomprimento", "Comprimento", false, true, 80), col("qtespessura", "Espessura", false, true, 70),
          colunaLista("cdstitordproducao", "Status", "stitordproducao"),
          col("dsobservacao", "Observação", false, true, 200)});
  // Kept in a member because aoMostrar later shows or hides its tax columns. The second quantity
  // and its unit start hidden.
  grdmaterial_ = linhas(
      "tbsmaterial", "&Matéria-Prima", *qrymaterial_, "material",
      {col("nusequencia", "Nº", true, true, 40), col("cddigitado", "Código", false, true, 90),
       col("nmproduto", "Produto", true, true, 220), col("nmunidade", "Unid", true, true, 40),
       soma(col("qtitem", "Quantidade", false, true, 80)), oculta(col("qtitem2", "Quantidade 2", false, true, 80)),
       oculta(col("nmunidade2", "Unid 2", true, true, 50)), col("qtestoqueatual", "Estoque", true, true, 70),
       soma(col("qtconsumo", "Consumo", false, true, 70)), col("vlunitario", "Vl Unitário", false, true, 90),
       soma(col("vltotal", "Vl Total", true, true, 90), true), comoValor(col("alicms", "% ICMS", false, true, 60)),
       col("borecuperaicms", "Recupera ICMS", false, true, 100), comoValor(col("alipi", "% IPI", false, true, 60)),
       col("borecuperaipi", "Recupera IPI", false, true, 100), comoValor(col("alpis", "% PIS", false, true, 60)),
       col("borecuperapis", "Recupera PIS", false, true, 100), comoValor(col("alcofins", "% COFINS", false, true, 60)),
       col("borecuperacofins", "Recupera COFINS", false, true, 100),
       soma(col("vlfrete", "Vl Frete", false, true, 80), true), soma(col("vlfinal", "Vl Final", true, true, 90), true),
       col("qtpeca", "Qt Peça", false, true, 60), col("qtpesounitario", "Peso Unitário", false, true, 90),
       col("dtpreventrega", "Previsão", false, true, 90), col("qtfaixai", "Inicial", false, true, 70),
       col("qtfaixaf", "Final", false, true, 70), col("vlicms", "Valor ICMS", true, true, 80),
       col("vlipi", "Valor IPI", true, true, 80), col("vlpis", "Valor PIS", true, true, 80),
       col("vlcofins", "Valor COFINS", true, true, 80), col("cdtpequipamento", "Cód Tp Equipamento", false, true, 80),
       col("nmtpequipamento", "Nome Tp Equipamento", true, true, 150), col("dsformula", "Medidas", false, true, 120),
       col("dsposicao", "Posição", false, true, 90), col("nuclfiscal", "NCM", true, true, 80),
       col("numistura", "Nº Mistura", false, true, 70), col("dsobservacao", "Observação", false, true, 200)});
  widgets::DataGrid* grdrecurso = linhas("tbsrecurso", "R&ecurso", *qryrecurso_, "recurso",
         {col("nusequencia", "Nº", false, true, 40), colunaLista("cdtpequipamento", "Recurso", "tpequipamento"),
          [] {
            // A lambda called on the spot, so that the width can be set on the column inside the
            // initializer list.
            widgets::Column c = colunaLista("cdstitordproducaorecurso", "Status", "stitordproducaorecurso");
            c.width = 110;
            return c;
          }(),
          col("qtpreparacao", "Quantidade Preparação", false, true, 80),
          col("vlpreparacao", "Valor Preparação", false, true, 80),
          soma(col("vltotalpreparacao", "Total Preparação", true, true, 90), true),
          col("qtoperacao", "Hr Operação", false, true, 80), col("vloperacao", "Vl Operação", false, true, 80),
          soma(col("vltotaloperacao", "Total Operação", true, true, 90), true),
          col("cdfuncionarioexecucao", "Cd Funcionário Execução", false, true, 80),
          col("nmfuncionarioexecucao", "Nm Funcionário Execução", true, true, 150),
          col("cdfuncionarioinspecao", "Cd Funcionário Inspeção", false, true, 80),
          col("nmfuncionarioinspecao", "Nm Funcionário Inspeção", true, true, 150),
          col("dtinicioprevista", "Início Previsto", true, true, 90),
          col("dtterminoprevista", "Data Previsão de Término", true, true, 90),
          col("hrterminoprevista", "Hora Previsão de Término", true, true, 90),
          col("dtinicio", "Data Início", false, true, 90), col("hrinicio", "Hora Início", false, true, 80),
          col("qtliberacao", "Qtd Tempo Liberação", false, true, 80),
          colunaLista("cdtpduracaoliberacao", "Duração Tempo Liberação", "tpduracao"),
          colunaLista("cdtpduracao", "Tipo Duração", "tpduracao")});
  // A step takes the colour of its status, in bold unless the colour is black.
  grdrecurso->setRowStyle([](const db::Dataset& r) {
    widgets::RowStyle st;
    // A step without a status, or a query without the column, keeps the plain style.
    if (!r.hasField("nucorstatus") || r.field("nucorstatus").isNull()) return st;
    const std::int64_t cor = r.field("nucorstatus").asInt64();
    // Keeps the low 24 bits, the three colour bytes: 0x010000FF becomes 0x0000FF. The bold test
    // below looks at the whole stored number, so black, stored as 0, stays in normal weight.
    st.color = static_cast<unsigned>(cor & 0xFFFFFF);
    st.bold = cor != 0;
    return st;
  });
  widgets::DataGrid* grdcusto = linhas("tbscusto", "&Serviço Terceirizado", *qrycusto_, "custo",
         {col("cddigitado", "Código", false, true, 90), col("nmproduto", "Serviço", true, true, 220),
          soma(col("qtitem", "Quantidade", false, true, 80)), col("vlunitario", "Vl Unitário", false, true, 90),
          soma(col("vltotal", "Vl Total", true, true, 90), true), col("qtdias", "Dias", false, true, 50),
          col("dsobservacao", "Observação", false, true, 200)});
  widgets::DataGrid* grdfrete = linhas("tbsfrete", "Frete", *qryfrete_, "frete",
         {col("nusequencia", "Nº", false, true, 40), col("cddigitado", "Código", false, true, 90),
          col("nmproduto", "Produto", true, true, 200), col("cdfornecedor", "Cód Fornecedor", false, true, 90),
          col("nmfornecedor", "Fornecedor", true, true, 180), soma(col("qtitem", "Quantidade", false, true, 80)),
          col("vlunitario", "Vl Unitário", false, true, 90), soma(col("vltotal", "Vl Total", true, true, 90), true)});

  widgets::DataGrid* grdlote = linhas("tbslotesaida", "Lote Saida", *qrylote_, "lotesaida",
         {col("cditordcompra", "Nº Lote", false, true, 80), col("nulote", "Lote", true, true, 90),
          col("nmtpitordcompra", "Tipo", true, true, 120), col("nusequencia", "Tambor", true, true, 60),
          col("psbruto", "Peso Bruto", true, true, 80), col("pstara", "Tara", true, true, 70),
          soma(col("qtitem", "Peso Líquido", false, true, 90)), col("qtumidade", "Umidade", true, true, 70),
          col("vlunitario", "Vl Unitário", false, true, 90), soma(col("vltotal", "Vl Total", true, true, 90), true),
          col("cdordcompra", "Ordem Compra", true, true, 80)});
  // "Nº Lote" is chosen with the search, not typed: while its cell is edited,
  // digits, Backspace, Enter and Ctrl+V are dropped.
  aoEvento(grdlote->view()->viewport(), [grdlote](QEvent* e) {
    // An item view creates its cell editor as a child of the viewport, so ChildAdded is the moment
    // it appears and can be given a filter. Returning false leaves the event to Qt, which still
    // has to process it.
    if (e->type() != QEvent::ChildAdded) return false;
    auto* editor = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child());
    const QModelIndex i = grdlote->view()->currentIndex();
    const auto& cols = grdlote->columns();
    // The current cell tells which column is being edited. The range test protects the vector
    // access below it when the index and the column list do not agree; editors of other columns
    // are left alone.
    if (!editor || !i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size() ||
        cols[static_cast<std::size_t>(i.column())].field != "cditordcompra")
      return false;
    // Returning true swallows the key. Keys not listed here, such as Escape, Tab and the arrows,
    // go on to the editor.
    aoEvento(editor, [](QEvent* k) {
      if (k->type() != QEvent::KeyPress) return false;
      auto* tecla = static_cast<QKeyEvent*>(k);
      // Tested through the standard key sequence and before the single keys, so that the
      // platform's other paste shortcuts are caught as well.
      if (tecla->matches(QKeySequence::Paste)) return true;
      if (tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
        return true;
      const QString t = tecla->text();
      return t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9');
    });
    return false;
  });
  // "Nº Lote" (F11): the lots chosen in the lot search, the first into the
  // current row, each further one into a new row.
  connect(grdlote, &widgets::DataGrid::searchRequested, this, [this, grdlote] {
    ui::view::acao(this, [this, grdlote] {
      if (!qry_->editing()) return;
      const QModelIndex i = grdlote->view()->currentIndex();
      const auto& cols = grdlote->columns();
      // With rows in the grid, the cursor has to be on the lot column, or F11 on another column
      // would overwrite the lot. An empty grid is let through, since there is no cell to stand on
      // and the first lots are to be added.
      if (qrylote_->active() && !qrylote_->isEmpty() && i.isValid() &&
          (static_cast<std::size_t>(i.column()) >= cols.size() ||
           cols[static_cast<std::size_t>(i.column())].field != "cditordcompra"))
        return;
      const std::string lotes = ui::view::LocalizarItOrdCompra();
      // An empty text is a cancelled search. Otherwise the chosen lots come in a single text,
      // which is spread over the rows.
      if (!lotes.empty()) persistence::PreencherCampoComLinhas(*qrylote_, lotes, "cditordcompra");
    });
  });
  // Start and end are present twice, as hours and as full timestamps. ConfigurarTipo shows one
  // pair and hides the other according to the order's type.
  grdapontamento_ = linhas(
      "tbsapontamento", "&Apontamento", *qryapontamento_, "apontamento",
      {col("cdapontamento", "Código", true, true, 70), colunaLista("cdtpapontamento", "Tipo", "tpapontamento"),
       col("dtemissao", "Data", false, true, 90), col("hrinicio", "Hr Início", false, true, 70),
       col("hrfim", "Hr Fim", false, true, 70), col("tsinicio", "Início", false, true, 130),
       col("tsfim", "Fim", false, true, 130), soma(col("hrduracao", "Duração", false, true, 70)),
       col("qtduracao", "Horas", true, true, 60), col("cdequipamento", "Equipamento", false, true, 80),
       col("nmtpequipamento", "Recurso", true, true, 120), col("cdfuncionario", "Cód Funcionário", false, true, 80),
       col("nmfuncionario", "Nome Funcionário", true, true, 150), col("nucntcusto", "Centro Custo", false, true, 90),
       colunaLista("cdtphoraextra", "Tipo Hora Extra", "tphoraextra"), col("vlunitario", "Vl Unitário", false, true, 80),
       soma(col("vltotal", "Total", true, true, 90), true), soma(col("qtproducao", "Qtd Produzida", false, true, 80)),
       col("qtpeca", "Qt Peça", false, true, 60), col("qtrefugo", "Qtd Refugo", false, true, 70),
       col("qtretrabalho", "Qtd Retrabalho", false, true, 80), colunaLista("cdstapontamento", "Status", "stapontamento"),
       colunaLista("cdtpparada", "Tipo Parada", "tpparada"),
       colunaLista("cdtpmotivoapontamento", "Motivo Apontamento", "tpmotivoapontamento"),
       col("dsobservacao", "Observação", false, true, 200),
       col("dsdesenho", "Desenho", false, true, 100), col("nucilindro", "Nº Identificação", false, true, 80),
       col("qtdiametroinicial", "Diâmetro Inicial", false, true, 80),
       col("qtdiametrofinal", "Diametro Final", false, true, 80),
       col("qtdesbastediametro", "Desbaste Diâmetro", true, true, 80),
       col("qtespessurainicial", "Espessura Inicial", false, true, 80),
       col("qtespessurafinal", "Espessura Final", false, true, 80),
       col("qtdesbasteespessura", "Desbaste Espessura", true, true, 80),
       col("qtcomprimentoinicial", "Comprimento Inicial", false, true, 80),
       col("qtcomprimentofinal", "Comprimento Final", false, true, 80), col("dstaper", "Taper", false, true, 60)});
  // Reaching the overtime type's cell reads its list again, before its
  // drop-down opens.
  connect(grdapontamento_->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& atual, const QModelIndex& anterior) {
            // Looked up at each move instead of once, so that it stays right after the columns of
            // the grid change.
            const int coluna = grdapontamento_->model().columnOf("cdtphoraextra");
            // Moving up or down inside the column does not read the list again; entering it from
            // another column does.
            if (!atual.isValid() || atual.column() != coluna || anterior.column() == coluna) return;
            ui::view::acao(this, [] { persistence::dtmmain().RetornarDataSourceTabela("tphoraextra"); });
          });
  // A material of more than its stock, where the type shows the stock.
  grdmaterial_->setRowStyle([this](const db::Dataset& r) {
    widgets::RowStyle st;
    // Without the type's flag, stock is not part of the picture and no line is marked.
    if (!regras_ || !regras_->Tipo("bomaterialqtestoque")) return st;
    const db::Field qt = r.field("qtitem"), estoque = r.field("qtestoqueatual");
    // The comparison is strict: 10 needed against 10 in stock stays plain, 10.5 against 10 is
    // marked. A null on either side is not treated as zero, so a product without a stock figure is
    // not marked.
    if (!qt.isNull() && !estoque.isNull() && qt.asDouble() > estoque.asDouble()) {
      st.bold = true;
      // Colours in this form put blue in the high byte and red in the low one: 0x0000FF is red
      // here, and 0xFF0000 in the consumption rule below is blue. Writing a colour in the usual
      // web order would swap the two.
      st.color = 0x0000FFu;
    }
    return st;
  });
  // A consumption above zero stands out in blue.
  grdmaterial_->setCellStyle([](const db::Dataset& r, const std::string& campo, widgets::RowStyle st) {
    // The style that arrives in st is handed back untouched for other columns, so the red of a
    // line short of stock survives outside this cell.
    if (campo == "qtconsumo" && !r.field("qtconsumo").isNull() && r.field("qtconsumo").asDouble() > 0) {
      st.bold = true;
      st.color = 0xFF0000u;
    }
    return st;
  });
  // The consumption is typed only where the type asks for it; the second
  // quantity only for a product with a unit factor.
  grdmaterial_->setFocusRule([this](const db::Dataset& r, const std::string& campo) {
    // With the rules not yet created the answer is false, so the cell stays closed until they can
    // be asked.
    if (campo == "qtconsumo") return regras_ && regras_->Tipo("bomaterialqtconsumodigitar");
    if (campo == "qtitem2") return r.hasField("prunidade") && r.field("prunidade").asDouble() > 0;
    return true;
  });
  // F11 in a material's "Peso Unitário": the weight calculator over the
  // material's product; its weight and measures come back into the line
  // while the order is typed, and are only shown otherwise.
  connect(grdmaterial_, &widgets::DataGrid::searchRequested, this, [this] {
    ui::view::acao(this, [this] {
      const QModelIndex i = grdmaterial_->view()->currentIndex();
      const auto& cols = grdmaterial_->columns();
      db::Query& m = *qrymaterial_;
      // Cases in which there is nothing to weigh: the cursor in another column, no line, or a line
      // without a product. The product searches of the same grid listen to the same signal, and
      // each handler answers for its own column alone.
      if (!i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size() ||
          cols[static_cast<std::size_t>(i.column())].field != "qtpesounitario" || !m.active() || m.isEmpty() ||
          m.field("cdproduto").isNull())
        return;
      // Taken before the dialog opens and used twice: it tells the calculator to show without
      // accepting, and it stops the result from being written afterwards.
      const bool leitura = !qry_->editing();
      // Nulls become an empty text and 0, since the calculator takes both by reference as its
      // starting values and returns the new ones through them.
      std::string formula = m.field("dsformula").isNull() ? std::string() : m.field("dsformula").asString();
      double peso = m.field("qtpesounitario").isNull() ? 0 : m.field("qtpesounitario").asDouble();
      if (!stock::view::Tfrmcalculopeso::Calcular(leitura, m.field("cdproduto").asString(), formula, peso) || leitura)
        return;
      // A line already being edited or inserted keeps its state; calling edit on it again is
      // avoided.
      if (!m.editing()) m.edit();
      m.field("dsformula").setString(formula);
      m.field("qtpesounitario").setDouble(peso);
    });
  });
  // F11 or a cell's button, while the order is typed: the search of the
  // column under the cursor writes into the row.
  using Busca = std::function<void(db::Query&)>;
  // Connects a grid's search signal to a table of column and action. The table is captured by
  // value because it is a temporary of the call. The query is captured by reference, which holds
  // because it belongs to the form and not to this method.
  const auto buscas = [this](widgets::DataGrid* g, db::Query& d, std::vector<std::pair<std::string, Busca>> mapa) {
    connect(g, &widgets::DataGrid::searchRequested, this, [this, g, &d, mapa] {
      ui::view::acao(this, [&] {
        const QModelIndex i = g->view()->currentIndex();
        const auto& cols = g->columns();
        // While the order is merely shown a search does nothing. The index must also fall inside
        // the column list, which is used as a vector just below.
        if (!qry_->editing() || !i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size()) return;
        for (const auto& [coluna, busca] : mapa)
          if (cols[static_cast<std::size_t>(i.column())].field == coluna) busca(d);
      });
    });
  };
  // A grid without rows has no row to write into: a row is inserted first.
  const auto semLinha = [](db::Query& d) { return d.state() == db::Dataset::State::Browse && d.isEmpty(); };
  const Busca produto = [semLinha](db::Query& d) {
    // While a first line is being typed the state is Insert and not Browse, so the search runs for
    // it. On an empty grid with no row started it does nothing.
    if (!semLinha(d)) ui::TRegistro::ButtonEditProduto("ordproducao", d, false);
  };
  const auto tabela = [semLinha](const char* t, const char* campo) {
    // The pointers t and campo are copied, not the texts they point to. They must be string
    // literals, as in the calls below; the text of a temporary string would be gone by the time
    // the search runs.
    return Busca([semLinha, t, campo](db::Query& d) {
      if (!semLinha(d)) ui::TRegistro::ButtonEdit(d, t, campo, false);
    });
  };
  // Two searches on the same grid: the finished product goes into the current line, while the raw
  // material may bring several products at once.
  buscas(grdproduto, *qryproduto_,
         {{"cddigitado", produto},
          // The first chosen raw material goes into the row, each further one into a row of its own.
          {"cddigitadomateriaprima",
           [](db::Query& d) { ui::TRegistro::ButtonEditProdutoMultiSelect("ordproducao", d, false, "materiaprima"); }}});
  // The column "qtpesounitario" is absent here because the weight calculator above answers for it
  // in its own handler.
  buscas(grdmaterial_, *qrymaterial_, {{"cddigitado", produto}, {"cdtpequipamento", tabela("tpequipamento", "cdtpequipamento")}});
  buscas(grdcusto, *qrycusto_, {{"cddigitado", produto}});
  buscas(grdfrete, *qryfrete_, {{"cddigitado", produto}});
  buscas(grdrecurso, *qryrecurso_,
         {{"cdfuncionarioexecucao", tabela("funcionario", "cdfuncionarioexecucao")},
          {"cdfuncionarioinspecao", tabela("funcionario", "cdfuncionarioinspecao")}});
  buscas(grdapontamento_, *qryapontamento_,
         {{"cdfuncionario", tabela("funcionario", "cdfuncionario")}, {"nucntcusto", tabela("cntcusto", "nucntcusto")}});
  // The unit value of an appointment is typed only where the type allows it.
  grdapontamento_->setFocusRule([this](const db::Dataset&, const std::string& campo) {
    // For a column other than the unit value the test ends at the first half and the cell can be
    // entered.
    return campo != "vlunitario" || regras_->Tipo("boapontamentoalterarvlunitario");
  });

  QWidget* outros = pag("tbsoutros", "O&utros");
  auto* ol = new QVBoxLayout(outros);
  Grade gou = grupo("Outros", "gbxoutros", outros);
  Pares po{gou.g, this, 2};
  po.par("lblcdfuncionario", "Funcionário", lookup(q, "cdfuncionario", "funcionario", outros, {}, "cbxcdfuncionario"));
  po.par("lblcdtpmotivorevisao", "Tipo Motivo Revisão",
         lookup(q, "cdtpmotivorevisao", "tpmotivorevisao", outros, {}, "cbxcdtpmotivorevisao"));
  po.par("lblcdequipamento", "Equipamento", lookup(q, "cdequipamento", "equipamento", outros, {}, "cbxcdequipamento"));
  // The second machine uses the same list as the first and is stored in a field of its own.
  po.par("lblcdequipamento2", "Equipamento 2",
         lookup(q, "cdequipamento2", "equipamento", outros, {}, "cbxcdequipamento2"));
  po.par("lblcdfuncionariosolicitante", "Solicitante",
         lookup(q, "cdfuncionariosolicitante", "funcionario", outros, {}, "cbxcdfuncionariosolicitante"));
  po.par("lblcdmunicipio", "Município", lookup(q, "cdmunicipio", "municipio", outros, {}, "cbxcdmunicipio"));
  po.par("lbldtprvinstalacao", "Prev Instalação", nomeado(dataEdit(q, "dtprvinstalacao", outros), "edtdtprvinstalacao"));
  ol->addWidget(gou.g->parentWidget());
  ol->addStretch(1);

  QWidget* qualidade = pag("tbsqualidade", "Qualidade");
  auto* ql = new QVBoxLayout(qualidade);
  Grade gq = grupo("Qualidade", "gbxqualidade", qualidade);
  Pares pq{gq.g, this, 2};
  // Inspector and analyst are both employees, so the search names the table and a suffix that
  // tells the two apart; the fields are "cdfuncionarioinspecao" and "cdfuncionarioanalista".
  QWidget* inspetor = codigoBusca(q, "cdfuncionarioinspecao", qualidade, buscaTabela(q, "funcionario", "inspecao"));
  inspetor->setObjectName("edtcdfuncionarioinspecao");
  pq.par("lblcdfuncionarioinspecao", "Inspetor", inspetor,
         somenteLeitura(q, "nmfuncionarioinspecao", qualidade, "txtnmfuncionarioinspecao"));
  pq.par("lbldtinspecao", "Data Inspeção", nomeado(dataEdit(q, "dtinspecao", qualidade), "edtdtinspecao"));
  QWidget* analista = codigoBusca(q, "cdfuncionarioanalista", qualidade, buscaTabela(q, "funcionario", "analista"));
  analista->setObjectName("edtcdfuncionarioanalista");
  pq.par("lblcdfuncionarioanalista", "Analista", analista,
         somenteLeitura(q, "nmfuncionarioanalista", qualidade, "txtnmfuncionarioanalista"));
  pq.par("lbldtanalise", "Data Análise", nomeado(dataEdit(q, "dtanalise", qualidade), "edtdtanalise"));
  ql->addWidget(gq.g->parentWidget());
  ql->addStretch(1);

  // Called at this point so that the checklist tabs stand between "Qualidade" and "Estrutura".
  criarChecklists(pgc);

  // The drawings of the order over their parts and planned steps.
  {
    QWidget* pg = pag("tbsestrutura", "Estrutura");
    auto* l = new QVBoxLayout(pg);
    // Like the helper for the line pages, but it returns the toolbar and the grid without placing
    // them, because two of the three grids go into sub-tabs and not onto a page of their own.
    auto grade = [&](db::Query& d, const char* nome, std::vector<widgets::Column> colunas, QWidget* pai) {
      auto* g = new widgets::DataGrid(d, pai);
      g->setObjectName(QString::fromStdString(std::string("grd") + nome));
      g->setInteraction(&session().interaction());
      g->setColumns(std::move(colunas));
      QToolBar* tb = ui::view::Navegador(*g, pai, QString::fromStdString(std::string("tlb") + nome));
      acoesDetalhe(tb, (std::string("act") + nome).c_str(), *qry_, d, this);
      return std::pair{tb, g};
    };
    // The drawing stays on top of the page and the two sub-tabs below it hold its parts and its
    // planned steps.
    auto [tbe, ge] = grade(estrutura_->estrutura(), "ordproducaoestrutura",
                           {col("nmdesenho", "Desenho", false, true, 200), col("nurevisao", "Nº Revisão", false, true, 70),
                            col("qtpeso", "Peso", false, true, 80), col("qthoraorcada", "Hora Orçada", false, true, 80),
                            col("qthoraplanejada", "Hora Planejada", false, true, 90),
                            col("nmpintura", "Pintura", false, true, 150),
                            col("dsobservacao", "Observação", false, true, 250)},
                           pg);
    l->addWidget(tbe);
    l->addWidget(ge, 1);
    auto* sub = new QTabWidget(pg);
    sub->setObjectName("pgcestrutura");
    auto* wd = new QWidget(sub);
    auto* ld = new QVBoxLayout(wd);
    auto [tbd, gd] = grade(estrutura_->detalhe(), "opestruturadetalhe",
                           {col("nuitem", "Nº Item", false, true, 60), col("nmdescricao", "Descrição", false, true, 220),
                            colunaLista("cdunidade", "Unidade", "unidade"), soma(col("qtitem", "Quantidade", false, true, 80)),
                            col("qtpesounitario", "Peso Unitário", false, true, 90),
                            soma(col("qtpesototal", "Peso Total", false, true, 90)),
                            col("qtpinturam2", "Pintura m²", false, true, 80),
                            soma(col("qtpinturam2total", "Pintura m² Total", true, true, 100))},
                           wd);
    // The one grid of the three with summed columns, so it is the one that needs a footer.
    gd->setFooterVisible(true);
    ld->addWidget(tbd);
    ld->addWidget(gd, 1);
    sub->addTab(wd, QStringLiteral("Detalhe"));
    auto* wr = new QWidget(sub);
    auto* lr = new QVBoxLayout(wr);
    auto [tbr, gr] = grade(estrutura_->recurso(), "opestruturarecurso",
                           {colunaLista("cdtpequipamento", "Recurso", "tpequipamento"),
                            col("dtinicioprevista", "Data Início Prevista", false, true, 100),
                            col("hrinicioprevista", "Hora Início Prevista", false, true, 90),
                            col("dtfimprevista", "Data Fim Prevista", false, true, 100),
                            col("hrfimprevista", "Hora Fim Prevista", false, true, 90)},
                           wr);
    lr->addWidget(tbr);
    lr->addWidget(gr, 1);
    sub->addTab(wr, QStringLiteral("Recurso"));
    l->addWidget(sub, 1);
  }

  linhas("tbsapontamentotratamento", "Apontamento Tratamento", *qryapontamentotratamento_, "apontamentotratamento",
         {[] {
           // Built in place for the same reason as the status column of the resources: the width
           // has to differ from the list column's default.
           widgets::Column c = colunaLista("cdtpordproducaotratamento", "Tipo Tratamento", "tpordproducaotratamento");
           c.width = 140;
           return c;
         }(),
          col("dsdurezainicial", "Dureza Inicial", false, true, 110),
          col("dsdurezaencontrada", "Dureza Encontrada", false, true, 135),
          col("dsamostragem", "Amostragem", false, true, 100), col("dsglp", "GLP", false, true, 70),
          col("dscamada", "Camada", false, true, 70), col("dsoxigenio", "Oxigênio", false, true, 70),
          col("dsdurometro", "Durômetro", false, true, 90), col("dstemperatura", "Temperatura", false, true, 100),
          col("dspesototal", "Peso Total", false, true, 80),
          col("dstaxaaquecimento", "Taxa Aquecimento", false, true, 130),
          col("dstaxaresfriamento", "Taxa Resfriamento", false, true, 135),
          col("dstemperaturainicial", "Temperatura Inicial", false, true, 140),
          col("dstemperaturafinal", "Temperatura Final", false, true, 135),
          col("dstempopatamar", "Tempo Patamar", false, true, 115)});

  linhas("tbsdetalhe", "Detalhe", *qryitdetalhe_, "itdetalhe",
         {col("nusequencia", "Nº", false, true, 50), col("dsdetalhe", "Detalhe", false, true, 700)});

  // F12 in a line grid: who inserted and who last changed the current row.
  for (const auto& [grade, tabela] : {std::pair{"grditordproducao", "itordproducao"},
                                      std::pair{"grdmaterial", "itordproducaomaterial"},
                                      std::pair{"grdrecurso", "itordproducaorecurso"},
                                      std::pair{"grdcusto", "itordproducaocusto"},
                                      std::pair{"grdapontamento", "apontamento"}, std::pair{"grditdetalhe", "itdetalhe"}})
    if (auto* g = findChild<widgets::DataGrid*>(grade); g && g->dataset())
      informacaoRegistroF12(g->view(), *g->dataset(), tabela);

  // Each user's column layout of the line grids, applied now and saved as
  // columns move or resize.
  for (const auto& [grade, visao] : {std::pair{"grdapontamento", "tbvapontamento"}, std::pair{"grdcusto", "tbvcusto"},
                                     std::pair{"grditordproducao", "tbvitordproducao"},
                                     std::pair{"grdlotesaida", "tbvitordproducaolotesaida"},
                                     std::pair{"grdapontamentotratamento", "tbvapontamentotratamento"}})
    if (auto* g = findChild<widgets::DataGrid*>(grade)) {
      // The key joins user, form and view, so two users, or two grids of the same form, do not
      // overwrite each other's layout. The view names are not derived from the grid names:
      // "grdlotesaida" is stored under "tbvitordproducaolotesaida", and a changed name would lose
      // the layouts already saved.
      g->setLayoutStore(&layouts(), widgets::LayoutKey{session().cdusuario(), "frmordproducao", visao});
      // Comes after the columns were set in the helper above; a stored layout can only rearrange
      // columns that exist.
      g->restoreLayout();
    }

  paginaMemo(pgc, q, "tbsobservacao", "&Observação", "dsobservacao");
  paginaMemo(pgc, q, "tbsobservacaointerna", "Observação Interna", "dsobservacaointerna");

  // Built last, so the query page is the last tab.
  criarConsulta(pag("tbsconsulta", "&Consulta"));
}

// Builds the tab that lists the documents related to the order. One grid and one query serve the
// seven lists; tblconsulta_ remembers which of them is loaded, and the styles, the double click
// and the printing depend on it.
void TfrmOrdProducao::criarConsulta(QWidget* pagina) {
  auto* l = new QVBoxLayout(pagina);
  auto* barra = new QToolBar(pagina);
  barra->setObjectName("consulta");
  // The callback ignores the name it receives, because atualizar_consulta finds the chosen list by
  // the checked action. The third text of each entry is the table that the list belongs to.
  ui::view::AcoesConsulta(this, barra,
                          {{"actconsultaordcompra", "Ordem Compra", "ordcompra"},
                           {"actconsultarim", "Requisição Material", "requisicao"},
                           {"actconsultamovto", "Movimentação Estoque", "movto"},
                           {"actconsultasaida", "Nota Fiscal", "saida"},
                           {"actconsultaentrada", "Compra", "entrada"},
                           {"actconsultasolicitacao", "Solicitação Compra", "solicitacao"},
                           {"actconsultahstordproducao", "Histórico Status", "hstordproducao"}},
                          [this](const std::string&) { atualizar_consulta(); });
  barra->addSeparator();
  QAction* imprimir = barra->addAction(QStringLiteral("Imprimir"));
  imprimir->setObjectName("actimprimirconsulta");
  addAction(imprimir);
  connect(imprimir, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { ImprimirConsulta(); }); });
  // Deliberately outside the lists given to the controller: it is not a detail of the order, is
  // not saved, and is refilled by abrir_consulta.
  qryconsulta_ = std::make_unique<db::Query>(session().confire());
  grdconsulta_ = new widgets::DataGrid(*qryconsulta_, pagina);
  grdconsulta_->setObjectName("grdconsulta");
  grdconsulta_->setReadOnly(true);
  grdconsulta_->setFooterVisible(true);
  // The state of a purchase order's deadline and the direction of a move.
  grdconsulta_->setCellStyle([this](const db::Dataset& r, const std::string& campo, widgets::RowStyle st) {
    // The column name alone is not enough, as the same grid shows other lists too. The test on
    // hasField covers a query that does not deliver the column.
    if (tblconsulta_ == "ordcompra" && campo == "status" && r.hasField("status")) {
      const std::string v = core::trimBlanks(r.field("status").asString());
      if (!v.empty()) {
        st.bold = true;
        // Green for the text "ATENDIDO" and red for another status; a blank one keeps the normal
        // style.
        st.color = v == "ATENDIDO" ? 0x008000u : 0x0000FFu;
      }
    } else if (tblconsulta_ == "movto" && campo == "nmtpmovto" && r.hasField("tpmovto")) {
      // The visible name is coloured by the hidden type: "E" turns it blue and another value red.
      st.color = r.field("tpmovto").asString() == "E" ? 0xFF0000u : 0x0000FFu;
    }
    return st;
  });
  // The bookmark is not used, because abrirDaConsulta needs the clicked column as well as the row
  // and takes both from the grid's current cell.
  connect(grdconsulta_, &widgets::DataGrid::rowActivated, this,
          [this](db::Bookmark) { ui::view::acao(this, [this] { abrirDaConsulta(); }); });
  // The lists' navigator: filter row, export, group-by box.
  QToolBar* nav = ui::view::Navegador(*grdconsulta_, pagina, "tlbconsultanavegador");
  ui::view::AgruparNavegador(*nav, *grdconsulta_);
  auto* topo = new QHBoxLayout;
  topo->addWidget(barra);
  topo->addWidget(nav, 1);
  l->addLayout(topo);
  l->addWidget(grdconsulta_, 1);
}

// Runs the list whose action is checked. It is called when a list is chosen and again on each
// scroll of the order, so that the list follows the order on screen. With no action checked, the
// grid is left as it is.
void TfrmOrdProducao::atualizar_consulta() {
  if (!abaconsulta_) return;
  for (const char* nome : {"actconsultarim", "actconsultaordcompra", "actconsultasaida", "actconsultaentrada",
                           "actconsultamovto", "actconsultasolicitacao", "actconsultahstordproducao"}) {
    // A missing action counts as not checked. The method returns after the first checked one, so
    // one list is loaded per call.
    QAction* a = acao(nome);
    if (!a || !a->isChecked()) continue;
    const std::string n = nome;
    // The last branch has no test: of the names in the loop, the status history is the one left
    // when the six before it do not match. A new action added to the loop needs a branch of its
    // own, or it would show the history.
    std::shared_ptr<iAbaConsultaTabela> lista =
        n == "actconsultarim"           ? abaconsulta_->Requisicao()
        : n == "actconsultaordcompra"   ? abaconsulta_->OrdCompra()
        : n == "actconsultasaida"       ? abaconsulta_->Saida()
        : n == "actconsultaentrada"     ? abaconsulta_->Entrada()
        : n == "actconsultamovto"       ? abaconsulta_->Movto()
        : n == "actconsultasolicitacao" ? abaconsulta_->Solicitacao()
                                        : abaconsulta_->Hstordproducao();
    exibir_consulta(lista->Tabela(), lista->Makesql());
    return;
  }
}

// Switches the shared grid to another list and then runs its query.
void TfrmOrdProducao::exibir_consulta(const std::string& tabela, const std::string& sql) {
  // Set before anything else, since the cell style reads it as soon as the grid paints the new
  // rows.
  tblconsulta_ = tabela;
  // The view first, so that a failed run leaves the list's empty grid.
  std::vector<widgets::Column> colunas = colunasConsulta(tabela);
  if (!colunas.empty()) {
    // A setting that was not read counts as off. The map is filled by aplicarEmpresa, so a list
    // shown before that hides the columns that depend on it.
    auto empresa = [this](const char* f) {
      const auto it = empresa_.find(f);
      return it != empresa_.end() && it->second;
    };
    // Changes the visibility before the columns reach the grid, so the user's saved layout is
    // applied to a set that already respects the company's settings.
    for (widgets::Column& c : colunas) {
      const std::string k = c.key();
      if (tabela == "movto" && k == "cdrequisicao") c.visible = empresa("borequisicao");
      if ((tabela == "requisicao" || tabela == "ordcompra") && (k == "nuplconta" || k == "nmplconta"))
        c.visible = empresa("boplconta");
      if (tabela == "ordcompra" && (k == "nucntcusto" || k == "nmcntcusto")) c.visible = empresa("bocntcusto");
    }
    // Closed before the columns change, so that the rows of the previous list are not drawn under
    // the new list's columns.
    qryconsulta_->close();
    // Each list's view keeps the user's own layout (the one grid takes the
    // list's view name: "tbv" + its table).
    grdconsulta_->setLayoutStore(&layouts(),
                                 widgets::LayoutKey{session().cdusuario(), "frmordproducao", "tbv" + tabela});
    // The new layout key is set first, then the columns, then the layout is restored. Restoring
    // before the columns are in place would apply this list's layout to the columns of the
    // previous one.
    grdconsulta_->setColumns(std::move(colunas));
    grdconsulta_->restoreLayout();
  }
  abrir_consulta(sql);
}

// Runs a list's SQL for the order on screen. The statement has to use the parameters cdempresa and
// cdordproducao.
void TfrmOrdProducao::abrir_consulta(const std::string& sql) {
  db::Query& c = *qryconsulta_;
  c.close();
  // Tested after the close, so that without an order the grid is emptied instead of keeping the
  // documents of the last one.
  if (!temOrdem()) return;
  // The query object is reused for different statements, so the parameters of the earlier one are
  // dropped before the new text is set.
  c.clearParams();
  c.setSql(sql);
  c.setParam("cdempresa", session().cdempresa());
  // Widened to 64 bits, the type the other code parameters of this form are passed in.
  c.setParam("cdordproducao", std::int64_t{cdordproducao()});
  c.open();
}

// Opens the record behind the clicked cell. The same document can lead to different forms: on a
// purchase order the code opens the order, the supplier's code the supplier and the product's code
// the product.
void TfrmOrdProducao::abrirDaConsulta() {
  // Nothing opens while the order is being typed, so the user is not led away from unsaved
  // changes, and nothing when no row is there to read.
  if (qry_->editing() || tblconsulta_.empty() || !qryconsulta_->active() || qryconsulta_->isEmpty()) return;
  const QModelIndex atual = grdconsulta_->view()->currentIndex();
  if (!atual.isValid()) return;
  for (const AberturaConsulta& a : kAberturasConsulta) {
    // Compares positions and not names: the column number of the entry's field is asked from the
    // grid, which keeps the test right after the user has moved columns.
    if (tblconsulta_ != a.tabela || atual.column() != grdconsulta_->model().columnOf(a.campo)) continue;
    // The clicked cell may have no record behind it, for example a requisition without a purchase
    // order. The method then ends, as no later entry covers the same cell.
    if (!qryconsulta_->hasField(a.codigo) || qryconsulta_->field(a.codigo).isNull()) return;
    ui::view::AbrirRegistro(this, a.abre, qryconsulta_->field(a.codigo).asInt64());
    return;
  }
}

// Prints the loaded list: the list object for the table gives the report number, and the order's
// code goes with it as the argument. A table without a list object prints nothing.
void TfrmOrdProducao::ImprimirConsulta() {
  if (!temOrdem() || tblconsulta_.empty() || !abaconsulta_) return;
  const std::shared_ptr<iAbaConsultaTabela> lista = abaconsulta_->DaTabela(tblconsulta_);
  if (lista) reports::TfrmPrint::print(lista->Codigo(), std::to_string(cdordproducao()));
}

// A page per checklist: its header rows over the sub-pages of its items.
void TfrmOrdProducao::criarChecklists(QTabWidget* pgc) {
  // Each set pairs a description with the queries made for it, so a new kind of checklist gets its
  // page without a change here.
  for (TControllerChecklists::Conjunto& c : checklists_->conjuntos()) {
    const KindChecklist& k = *c.kind;
    QWidget* pg = pagina(pgc, ("tbs" + std::string(k.tabela)).c_str(), k.titulo);
    auto* l = new QVBoxLayout(pg);
    // Makes toolbar and grid for the header as well as for the item pages. The object names come
    // from the checklist's table, which keeps them distinct between pages.
    auto grade = [&](db::Query& d, const std::string& nome, const std::vector<ColunaChecklist>& cols, QWidget* pai) {
      auto* g = new widgets::DataGrid(d, pai);
      g->setObjectName(QString::fromStdString("grd" + nome));
      g->setInteraction(&session().interaction());
      std::vector<widgets::Column> colunas;
      // A column that names a list becomes a list column. Another one passes true for its third
      // argument when its field begins with "nm", as the looked-up names in the other grids do.
      // The two responsible persons' names, "nmresponsavelentrada" and "nmresponsavelsaida", are
      // exceptions and pass false, like typed fields.
      for (const ColunaChecklist& cc : cols)
        colunas.push_back(cc.lista ? colunaLista(cc.campo, cc.titulo, cc.lista)
                                   : col(cc.campo, cc.titulo, std::string(cc.campo).rfind("nm", 0) == 0 &&
                                                                  std::string(cc.campo) != "nmresponsavelentrada" &&
                                                                  std::string(cc.campo) != "nmresponsavelsaida"));
      g->setColumns(std::move(colunas));
      QToolBar* tb = ui::view::Navegador(*g, pai, QString::fromStdString("tlb" + nome));
      acoesDetalhe(tb, ("act" + nome).c_str(), *qry_, d, this);
      return std::pair{tb, g};
    };
    auto [tbc, gc] = grade(*c.cabecalho, k.tabela, k.cabecalho, pg);
    l->addWidget(tbc);
    l->addWidget(gc);
    auto* itens = new QTabWidget(pg);
    itens->setObjectName(QString::fromStdString(std::string("pgc") + k.tabela));
    // Query i and description i belong together, so both vectors must have the same order and the
    // description at least as many entries.
    for (std::size_t i = 0; i < c.itens.size(); ++i) {
      auto* w = new QWidget(itens);
      auto* wl = new QVBoxLayout(w);
      auto [tbi, gi] = grade(*c.itens[i], k.itens[i].tabela, k.itens[i].colunas, w);
      wl->addWidget(tbi);
      wl->addWidget(gi, 1);
      itens->addTab(w, QString::fromUtf8(k.itens[i].titulo));
    }
    l->addWidget(itens, 1);
  }
}

// The rows of `tabela` that belong to the order shown, in the generic table
// editor; nothing while the order is being edited.
void TfrmOrdProducao::abrir_tabela_ordproducao(const char* tabela) {
  // Beyond needing an order, the editor stays closed during editing, so that the order is not
  // changed in two places at once.
  if (!temOrdem() || qry_->editing()) return;
  ui::TRecTabela r;
  r.iniciar();
  r.nmtabela = tabela;
  r.codigo = cdordproducao();
  // The field that limits the rows to the order's code set above.
  r.nmcodigo = "cdordproducao";
  ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
}

// Creates the options menu, the status submenu, the reports and the hidden actions that open
// related records. Their object names matter as much as their handlers: the type's rules show and
// hide them by name.
void TfrmOrdProducao::criarAcoes() {
  // Turns a method without arguments into a callable bound to this form, so that the menu table
  // can name the method directly.
  auto fazer = [this](void (TfrmOrdProducao::*f)()) { return [this, f] { (this->*f)(); }; };
  QAction* opcoes = criarOpcoes({
      {"Arquivo(s)", "actarquivo",
       [this] {
         if (temOrdem()) ui::view::Tfrmdlgarquivo::Executar("ordproducao", std::to_string(cdordproducao()), "arquivo");
       }},
      {"Arquivo(s) de Desenho", "actarquivodesenho",
       [this] {
         if (temOrdem())
           ui::view::Tfrmdlgarquivo::Executar("ordproducao", std::to_string(cdordproducao()), "file", "desenho");
       }},
      {"Arquivo(s) de Certificado", "actarquivocertificado",
       [this] {
         if (temOrdem())
           ui::view::Tfrmdlgarquivo::Executar("ordproducao", std::to_string(cdordproducao()), "file", "certifica");
       }},
      {"Arquivo(s) de Laudo", "actarquivolaudo",
       [this] {
         if (temOrdem())
           ui::view::Tfrmdlgarquivo::Executar("ordproducao", std::to_string(cdordproducao()), "file", "laudo");
       }},
      {"Arquivo(s) Item do orçamento", "actarquivoitorcamento",
       [this] {
         // The files of the quotation item the order came from (through its sales-order item).
         if (temOrdem() && !qry_->field("cditorcamento").isNull())
           ui::view::Tfrmdlgarquivo::Executar("itorcamento", qry_->field("cditorcamento").asString(), "arquivo");
       }},
      {"Calcular Previsão", "actcalcularprevisao", fazer(&TfrmOrdProducao::CalcularPrevisao)},
      {"Certificado", "actcertificado", [this] { abrir_tabela_ordproducao("ordproducaocertificado"); }},
      {"Copiar de", "actcopiarde", fazer(&TfrmOrdProducao::CopiarDe)},
      {"Dimensional", "actdimensional", [this] { abrir_tabela_ordproducao("ordproducaodimensional"); }},
      {"Gerar Baixa de Estoque de Compra", "actgerarbaixaitentrada", fazer(&TfrmOrdProducao::GerarBaixaItEntrada)},
      {"Gerar baixa de estoque da ordem de compra", "actGerarBaixaEstoqueItordcompra",
       fazer(&TfrmOrdProducao::GerarBaixaEstoqueOrdCompra)},
      {"Gerar baixa de estoque de Matéria-Prima", "actgerarbaixaMateriaPrima",
       fazer(&TfrmOrdProducao::GerarBaixaMateriaPrima)},
      {"Gerar Corte", "actgerarcorte", fazer(&TfrmOrdProducao::GerarCorte)},
      {"Gerar Cotação", "actGerarCotacao", fazer(&TfrmOrdProducao::GerarCotacao)},
      {"Gerar entrada de estoque do Produto", "actGerarEntradaProdutoAcabado",
       fazer(&TfrmOrdProducao::GerarEntradaProdutoAcabado)},
      {"Gerar entrada de estoque de Produto Acabado", "actgerarestoqueprodutoacabado",
       fazer(&TfrmOrdProducao::GerarEstoqueProdutoAcabado)},
      {"Gerar Material do Método Processo", "actgerarmaterialmetodoprocesso",
       fazer(&TfrmOrdProducao::GerarMaterialMetodoProcesso)},
      {"Gerar Ordem de Compra de Frete", "actgerarordcomprafrete", [this] { GerarOrdCompra("frete"); }},
      {"Gerar Ordem de Compra de Matéria-Prima", "actgerarordcompra", [this] { GerarOrdCompra("material"); }},
      {"Gerar Ordem de Compra de Serviço Terceiro", "actgerarordcompracusto", [this] { GerarOrdCompra("custo"); }},
      {"Gerar Requisição Material", "actgerarrequisicao", fazer(&TfrmOrdProducao::GerarRequisicao)},
      {"Gerar Solicitação de Compra", "actgerarSolicitacao", fazer(&TfrmOrdProducao::GerarSolicitacao)},
      {"Inspeção", "actinspecao", [this] { abrir_tabela_ordproducao("ordproducaoinspecao"); }},
      {"Mudar status para concluído quando Acabamento estiver concluído", "actacabamentoconcluido",
       [] {
         // This command does not look at the order on screen: it passes no code and works without
         // one. The message appears when the model reports that something was done.
         if (TModelOrdProducao::AcabamentoConcluido()) session().interaction().inform("Dados ajustados!");
       }},
      {"Tratamento", "acttratamento", [this] { abrir_tabela_ordproducao("ordproducaotratamento"); }},
  });
  // This form writes its options button without the cedilla and the tilde.
  if (opcoes) opcoes->setText(QStringLiteral("Opcoes"));
  // The purchase-order issue works on the orders delivered in a period, not
  // on the order shown: it is offered also while an order is being typed.
  if (QAction* a = findChild<QAction*>("actGerarBaixaEstoqueItordcompra")) a->setProperty("tag", 0);
  // "Status": one entry per production-order status.
  status_ = new QMenu(QStringLiteral("Status"), this);
  status_->setObjectName("bsiStatus");
  db::Query st(session().confire());
  st.setSql("SELECT CDSTORDPRODUCAO, NMSTORDPRODUCAO FROM STORDPRODUCAO ORDER BY CDSTORDPRODUCAO");
  st.open();
  for (st.first(); !st.eof(); st.next()) {
    // Copied into a local integer and captured by value: the query moves on with the loop and is
    // gone when this method ends, while the action can be triggered much later.
    const std::int32_t cd = st.field("cdstordproducao").asInteger();
    QAction* a = status_->addAction(QString::fromStdString(st.field("nmstordproducao").asString()));
    // The code becomes part of the name, so status 3 is "actmudarstatus3" and rules can address a
    // single entry.
    a->setObjectName(QString::fromStdString("actmudarstatus" + std::to_string(cd)));
    a->setData(cd);
    connect(a, &QAction::triggered, this, [this, cd] { ui::view::acao(this, [this, cd] { MudarStatus(cd); }); });
  }
  if (opcoes && opcoes->menu()) {
    opcoes->menu()->addMenu(status_);
    // "Tratamento" follows the status submenu.
    if (QAction* t = findChild<QAction*>("acttratamento")) {
      // Taken out and added again, which moves the same action to the end of the menu. Its name
      // and its connection stay as they were.
      opcoes->menu()->removeAction(t);
      opcoes->menu()->addAction(t);
    }
  }

  QAction* imprimir = reports::view::TDTModuleMenuRelat::Botao(this, "actimprimir", "Imprimir");
  imprimir->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
  barraRegistro()->addAction(imprimir);
  struct Relatorio {
    const char* nome;
    const char* texto;
    std::int32_t cd;
  };
  for (const Relatorio& r : {Relatorio{"actimprimirordproducao", "503 - Ordem Produção", 503},
                             Relatorio{"actimprimir101", "101 - Horas planejada versus executada", 101}}) {
    // A report that is switched off gets neither an action nor a menu entry.
    if (!reports::TModelReport::Ativado(r.cd)) continue;
    auto* a = new QAction(QString::fromUtf8(r.texto), this);
    a->setObjectName(r.nome);
    addAction(a);
    // Copied because r refers to an element of the loop's temporary list, which no longer exists
    // when the report is requested.
    const std::int32_t cd = r.cd;
    connect(a, &QAction::triggered, this, [this, cd] {
      ui::view::acao(this, [this, cd] {
        // Asked at the moment of printing, since the order on screen may have changed or gone
        // since the menu was built.
        if (!temOrdem()) return;
        const std::string empresa = std::to_string(session().cdempresa()), ordem = std::to_string(cdordproducao());
        // The filter is a piece of SQL for the report, limited to the company and the order shown,
        // so both codes go in as numbers turned into text.
        reports::TfrmPrint::print(cd, cd == 503 ? "where ordproducao.cdempresa=" + empresa +
                                                      " and ordproducao.cdordproducao=" + ordem
                                                : "where ordproducao.cdordproducao=" + ordem +
                                                      " and ordproducao.cdempresa=" + empresa);
      });
    });
    if (imprimir->menu()) imprimir->menu()->addAction(a);
  }
  reports::view::TDTModuleMenuRelat::NomearDados(this, "qry", *qry_);
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuario("", imprimir, 47, "ordproducao", qry_.get());

  // The related records, opened in their own forms; nothing while the order is edited.
  const std::vector<db::Query*> origens = {qry_.get(),         qryproduto_.get(),     qrymaterial_.get(),
                                           qryrecurso_.get(), qryapontamento_.get(), qrylote_.get()};
  // The actions have no entry in a menu; they are added to the window so that double clicks can
  // find and trigger them by name.
  for (const AberturaRelacionada& a : kAberturas) {
    auto* acaoAbrir = new QAction(this);
    acaoAbrir->setObjectName(a.acao);
    // Carries the table that the action opens, as the action has no other visible text.
    acaoAbrir->setToolTip(QString::fromUtf8(a.tabela));
    addAction(acaoAbrir);
    // The pointer stays valid for the life of the form, which owns the queries. The entry a is
    // copied into the handler.
    db::Query* d = origens[static_cast<std::size_t>(a.dataset)];
    connect(acaoAbrir, &QAction::triggered, this, [this, a, d] {
      ui::view::acao(this, [&] {
        // Each condition protects the next: the field is read after the query is known to be open,
        // to hold a row and to have that column. A code of 0 counts as none, just like a null.
        if (qry_->editing() || !d->active() || d->isEmpty() || !d->hasField(a.campo) || d->field(a.campo).isNull() ||
            d->field(a.campo).asInt64() == 0)
          return;
        ui::view::AbrirRegistro(this, a.tabela, d->field(a.campo).asInt64());
      });
    });
  }
  for (const auto& [rotulo, nome] : kRotulosAbertura) {
    QWidget* w = findChild<QWidget*>(rotulo);
    QAction* alvo = acao(nome);
    // A label that the window does not have, or an action without a match, is passed over; the
    // rest of the table is still connected.
    if (!w || !alvo) continue;
    // The double click triggers the same action that other callers use, so its tests apply here as
    // well. Returning true keeps the widget from also treating the click as its own, such as
    // selecting a word.
    aoEvento(w, [alvo](QEvent* e) {
      if (e->type() != QEvent::MouseButtonDblClick) return false;
      alvo->trigger();
      return true;
    });
  }
  // Entering the type box or "Tp Grade" reads its list again (back from its
  // own drop-down the box keeps the list the choice came from).
  for (const auto& [nome, tabela] : {std::pair{"cbxcdtpordproducao", "tpordproducao"},
                                     std::pair{"cbxcdtpgradevalor", "tpgradevalor"}})
    if (auto* w = findChild<widgets::DbLookupCombo*>(nome))
      aoEvento(w, [this, t = std::string(tabela)](QEvent* e) {
        // The cast to a focus event is reached just for FocusIn, thanks to the short-circuit, and
        // would be wrong for another type. PopupFocusReason is the return from the drop-down,
        // where a reread could drop the choice just made.
        if (e->type() != QEvent::FocusIn || static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason)
          return false;
        ui::view::acao(this, [&t] { persistence::dtmmain().RetornarDataSourceTabela(t); });
        // The combo still has to receive the focus event, so it is passed on after the list is
        // read.
        return false;
      });
  // The resource grid: the employee of the column clicked.
  if (auto* g = findChild<widgets::DataGrid*>("grdrecurso"))
    connect(g, &widgets::DataGrid::rowActivated, this, [this, g](db::Bookmark) {
      // Row activation does not say which column was clicked, so the current cell is used.
      const QModelIndex atual = g->view()->currentIndex();
      if (!atual.isValid()) return;
      // Goes through the hidden actions instead of opening the form directly, which keeps their
      // checks: not while editing, and not for a step without an employee.
      if (atual.column() == g->model().columnOf("nmfuncionarioexecucao")) acao("actabrirfuncionarioexecucao")->trigger();
      else if (atual.column() == g->model().columnOf("nmfuncionarioinspecao"))
        acao("actabrirfuncionarioinspecao")->trigger();
    });
}

// Applies what the company has switched on and keeps the answers in empresa_ for the columns of
// the query lists. It is run by the controller's rules callback, before the type's own rules.
void TfrmOrdProducao::aplicarEmpresa() {
  // The company's settings as stored; one this database lacks is off.
  db::Query e(session().confire());
  // Reads the whole row instead of naming the flags, since naming a column that the database does
  // not have would make the statement fail.
  e.setSql("SELECT * FROM EMPRESA WHERE CDEMPRESA=:CDEMPRESA");
  e.setParam("CDEMPRESA", session().cdempresa());
  e.open();
  auto ligado = [&e](const char* flag) {
    // On only for the text "S"; a missing row, a missing column or a null counts as off.
    return !e.isEmpty() && e.hasField(flag) && !e.field(flag).isNull() && e.field(flag).asString() == "S";
  };
  for (const auto& regra : TControllerFormOrdProducao::RegrasEmpresa()) {
    const bool visivel = ligado(regra.flag);
    // Remembered because the query lists are built later and need the same answer for their
    // columns.
    empresa_[regra.flag] = visivel;
    for (const char* c : regra.controles) mostrarControle(c, visivel);
  }
  // The account-plan and cost-centre columns of the "Consulta" lists.
  for (const char* f : {"boplconta", "bocntcusto"}) empresa_[f] = ligado(f);
  // The order's values only for the users an approval type of process 13 lists.
  mostrarControle("gbxvalor", purchasing::TModelTpAprovacao::UsuarioPodeExibir(13, session().cdusuario(),
                                                                              session().cdempresa()));
}

// Shows or hides something by its name alone, so that rules can be kept as plain texts. The form
// of the name chooses the means: a dot is a grid column, "act" an action, "tbs" a page, and the
// rest are fields. Names that match nothing are ignored, so a rule may mention a control that this
// form does not have.
void TfrmOrdProducao::mostrarControle(const std::string& nome, bool visivel) {
  // A name such as "grdmaterial.qtpeca" is split at the first dot into the grid and its column.
  // This goes first, because the prefixes below would otherwise be tested on the grid's name.
  if (const auto ponto = nome.find('.'); ponto != std::string::npos) {
    if (auto* g = findChild<widgets::DataGrid*>(QString::fromStdString(nome.substr(0, ponto))))
      g->setColumnVisible(nome.substr(ponto + 1), visivel);
    return;
  }
  if (nome.rfind("act", 0) == 0) {
    // The change goes through the screen object and not straight to the action, so that it takes
    // part in the record form's own handling of what is shown.
    if (acao(nome)) tela().setVisible(nome, visivel);
    return;
  }
  QWidget* w = findChild<QWidget*>(QString::fromStdString(nome));
  if (!w) return;
  if (nome.rfind("tbs", 0) == 0) {
    const int i = paginas()->indexOf(w);
    // The page is addressed by its present caption, which may include a count, as in "Frete (2)".
    // A page that is not among the tabs gives the index -1 and is left alone.
    if (i >= 0) paginaVisivel(paginas()->tabText(i).toStdString(), visivel);
    return;
  }
  // Goes through the helper for fields instead of a bare setVisible; ConfigurarTipo then closes
  // the gaps that hidden fields leave in their groups.
  mostrarCampo(w, visivel);
}

// Applies the settings of the order's type to the window: pages, columns, fields, commands and
// locked quantities. It runs on scroll, when the type changes and after the record rules, so it
// must give the same result however often it is called.
void TfrmOrdProducao::ConfigurarTipo() {
  // A new order can count as empty while it is being typed, so an empty query stops the method
  // only when it is not in edit.
  if (!qry_->active() || (qry_->isEmpty() && !qry_->editing())) return;
  const db::Field tipo = qry_->field("cdtpordproducao");
  // Without a type there are no rules, and the window keeps the look it had.
  if (tipo.isNull() || tipo.asInteger() == 0) return;
  flags_ = TControllerFormOrdProducao::FlagsTipo(tipo.asInteger());
  if (flags_.empty()) return;
  // The rules object must have the new flags before the grids ask it, as their focus and colour
  // rules call Tipo on it.
  regras_->DefinirTipo(flags_);
  // The type's responsible employee for an order that names none.
  if (qry_->editing() && qry_->field("cdfuncionario").isNull()) {
    // Writes a default into an order that is being typed and has no employee, so a name already
    // chosen is kept. The text "0" means that the type has no responsible employee.
    const auto r = flags_.find("cdfuncionarioresponsavel");
    if (r != flags_.end() && r->second != "0") qry_->field("cdfuncionario").setAsString(r->second);
  }
  // A flag that the type does not have reads as off.
  auto flag = [this](const char* f) {
    const auto it = flags_.find(f);
    return it != flags_.end() && it->second == "S";
  };
  // While the order is edited the generations stay hidden (the record rules).
  const bool navegando = !qry_->editing();
  for (const auto& regra : TControllerFormOrdProducao::RegrasTipo())
    for (const char* c : regra.controles) {
      // Commands are told from fields by the prefix of their name. For a command the flag is not
      // enough: with the flag on, it shows while browsing and hides while the order is edited.
      // Pages and fields depend on the flag alone.
      const bool acaoTag2 = std::string(c).rfind("act", 0) == 0;
      mostrarControle(c, flag(regra.flag) && (!acaoTag2 || navegando));
    }
  // A requisition is offered once: not when the order already has one.
  // Start and end typed as timestamps, or as hours of the appointment's day.
  const bool datahora = flag("boapontamentodatahora");
  // The two pairs are shown in turn, never together: with the flag on, timestamps appear and hours
  // disappear, and the reverse with it off.
  for (const char* c : {"tsinicio", "tsfim"}) grdapontamento_->setColumnVisible(c, datahora);
  for (const char* c : {"hrinicio", "hrfim"}) grdapontamento_->setColumnVisible(c, !datahora);
  // Comes after the loop above, which would show the command again. The query for an existing
  // requisition is made last, when the cheaper tests have passed.
  if (navegando && flag("bogerarrequisicao") && temOrdem() &&
      TControllerOrdProducao::existeRequisicao(cdordproducao()))
    mostrarControle("actgerarrequisicao", false);
  // The groups close over the controls the type hides.
  sales::view::documento::refluirPares(this);
  // Needs flags_ as just read, since one of them closes the quantities, and it goes after the
  // visibility rules.
  bloquearQuantidades();
}

// Decides which of the product and quantity editors can be used. It sets them both ways, so a lock
// left by the previous order is lifted when the next one does not need it.
void TfrmOrdProducao::bloquearQuantidades() {
  // Without an order, or with one that has no sales-order item, the values are the user's to type.
  // For an order made from an item they come from the sales order.
  const bool semPedido = !qry_->active() || qry_->isEmpty() || qry_->field("cditpedido").isNull();
  auto habilitar = [this](const char* nome, bool on) {
    if (QWidget* w = findChild<QWidget*>(nome)) w->setEnabled(on);
  };
  for (const char* c : {"edtcddigitado", "edtqtitem", "edtqtpeca"}) habilitar(c, semPedido);
  // What was produced is not typed here, whatever the order's origin.
  for (const char* c : {"edtqtproducao", "edtqtpecaproducao"}) habilitar(c, false);
  const auto it = flags_.find("boprodutobuscarestoque");
  // Applied last so that it wins over the first rule: with this flag on, the quantities are closed
  // even for an order without a sales-order item.
  if (it != flags_.end() && it->second == "S")
    for (const char* c : {"edtqtitem", "edtqtproducao", "edtqtpeca", "edtqtpecaproducao"}) habilitar(c, false);
}

// Puts the number of rows behind the captions of the five line pages.
void TfrmOrdProducao::AtualizarTitulosAbas() {
  // Same order as kPaginasLinhas, which is read with the same index below.
  const std::vector<db::Query*> ds = {qrymaterial_.get(), qryrecurso_.get(), qrycusto_.get(), qryfrete_.get(),
                                      qryapontamento_.get()};
  for (std::size_t i = 0; i < ds.size(); ++i) {
    QWidget* w = findChild<QWidget*>(kPaginasLinhas[i].nome);
    // The index is asked afresh, because pages may be hidden by the rules; indexOf gives -1 for a
    // widget that is not a tab at the moment.
    const int idx = w ? paginas()->indexOf(w) : -1;
    if (idx < 0) continue;
    const int n = ds[i]->active() ? ds[i]->recordCount() : 0;
    QString t = QString::fromUtf8(kPaginasLinhas[i].titulo);
    // Two freight lines give "Frete (2)"; with none the plain caption returns. The text is rebuilt
    // from the table, so an earlier count disappears.
    if (n > 0) t += QStringLiteral(" (%1)").arg(n);
    paginas()->setTabText(idx, t);
  }
}

// Fills the sales figures of the value group. They compare the order with the sales-order item it
// serves, so an order without one shows empty boxes instead of zeros.
void TfrmOrdProducao::AtualizarPainel() {
  QWidget* grupo = findChild<QWidget*>("gbxvalor");
  // isHidden is true when the group was hidden explicitly. isVisible would also be false when
  // another tab is in front, and the figures would then be missing once the user came back to this
  // one.
  const bool calcular = temOrdem() && !qry_->field("cditpedido").isNull() && grupo && !grupo->isHidden();
  TControllerFormOrdProducao::Painel p;
  if (calcular)
    p = TControllerFormOrdProducao::CalcularPainel(cdordproducao(), qry_->field("cditpedido").asInteger(),
                                                   qry_->field("qtitem").asDouble());
  // Sets the text and the colour together, so that a box emptied for one order does not keep the
  // red of the order before it.
  auto mostrar = [this, calcular](const char* nome, const std::string& texto, bool vermelho) {
    auto* t = findChild<QLineEdit*>(nome);
    if (!t) return;
    t->setText(calcular ? QString::fromStdString(texto) : QString());
    t->setStyleSheet(calcular ? (vermelho ? "color: red;" : "color: blue;") : "");
  };
  auto texto = [](core::Currency v) { return widgets::formatMask(kValor, v); };
  for (const CampoPainel& c : kPainel) {
    // The pointer to member from the table picks the figure out of the result.
    const core::Currency v = p.*(c.valor);
    bool vermelho = false;
    // Red when the purchases exceed what was budgeted for services and raw material together. With
    // 300 and 800 budgeted, 1200 purchased is red and 1100 is still blue, as the comparison is
    // strict.
    if (std::string(c.nome) == "txtvlordcompra") vermelho = p.vlordcompra > p.vlservicoterceiro + p.vlmateriaprima;
    // Red when the appointed work costs more than the budgeted resources; equal values stay blue.
    if (std::string(c.nome) == "txtvlapontamento") vermelho = p.vlrecurso < p.vlapontamento;
    // A loss is red, and a result of exactly zero counts as blue.
    if (std::string(c.nome) == "txtvlliquido") vermelho = p.vlliquido < core::Currency{};
    mostrar(c.nome, texto(v), vermelho);
  }
  // Hours follow the same idea: red once the appointed hours go beyond those of qthoras.
  mostrar("txtqtapontamento", widgets::formatMask(kValor, p.qtapontamento), p.qthoras < p.qtapontamento);
}

// True when there is a current row with a code. Commands test this before using the order, which
// also keeps them off an order whose code has not been given yet.
bool TfrmOrdProducao::temOrdem() const {
  return qry_->active() && !qry_->isEmpty() && !qry_->field("cdordproducao").isNull();
}

// Gives 0 when there is no order, so callers can compare with 0 instead of testing twice.
std::int32_t TfrmOrdProducao::cdordproducao() const {
  return temOrdem() ? qry_->field("cdordproducao").asInteger() : 0;
}

// Reads the current order again from the database, for use after something changed it there.
// Without an order it does nothing.
void TfrmOrdProducao::reabrir() {
  if (const std::int32_t cd = cdordproducao(); cd != 0) Abrir(cd);
}

// Opens an order by its code through the controller and tells whether it was found. Captions and
// stock commands are refreshed in both cases, because a failed search also changes what is on
// screen.
bool TfrmOrdProducao::Abrir(std::int64_t cd) {
  const bool achou = controlador().RegistroAbrir(cd);
  AtualizarTitulosAbas();
  AtualizarAcoesEstoque();
  return achou;
}

// Enables the two stock commands according to what is left to do on the order. It changes whether
// they can be used, while the type's rules decide whether they are seen.
void TfrmOrdProducao::AtualizarAcoesEstoque() {
  const bool tem = qry_->active() && !qry_->isEmpty() && !qry_->field("cdordproducao").isNull();
  // The raw-material issue while a line has something left to issue.
  if (QAction* a = acao("actgerarbaixaMateriaPrima")) {
    // The materials are read by the order's code through their own list and not from the grid's
    // query. Without an order nothing is read and the command is switched off.
    TitordproducaomaterialList materiais;
    if (tem) materiais.Ler(qry_->field("cdordproducao").asInt64(), "cdordproducao");
    a->setEnabled(tem && materiais.existeMateriaPrimaParaBaixarEstoque());
  }
  // The product's entry while less than the order was produced.
  if (QAction* a = acao("actGerarEntradaProdutoAcabado")) {
    // Null quantities count as 0, so an order that has produced nothing yet compares correctly.
    auto num = [this](const char* c) { return qry_->field(c).isNull() ? 0.0 : qry_->field(c).asDouble(); };
    // An order of 100 with 40 produced can still receive an entry; at 100 the command goes off.
    // The product is required as well, since without it there is nothing to enter. The fields are
    // read only if tem is true.
    a->setEnabled(tem && num("qtitem") > num("qtproducao") && num("cdproduto") > 0);
  }
}

// Saves the order in a fixed sequence: commit what is being typed, post the detail rows, let the
// rules complete them, note the old status and stage, write, and then record what changed. An
// exception at one of the steps before the write leaves the order unsaved and still open.
void TfrmOrdProducao::actSalvarExecute() {
  // Taking the focus away makes the editor in use hand its text to the field. Without it, a value
  // typed just before the save shortcut could be missed.
  if (QWidget* w = focusWidget()) w->clearFocus();
  // Rows still being edited have to be posted first: the rules below read the lines, and an
  // unposted row would be left out of what is written.
  for (db::Query* q : {qryrecurso_.get(), qrymaterial_.get(), qrycusto_.get(), qryfrete_.get(), qryapontamento_.get(),
                       qryproduto_.get(), qrylote_.get()})
    if (q->editing()) q->post();
  // Checklists and drawings bring their own queries and are posted through the same lists that
  // registered them in the constructor.
  for (db::Query* q : checklists_->datasets())
    if (q->editing()) q->post();
  for (db::Query* q : estrutura_->datasets())
    if (q->editing()) q->post();
  if (qryitdetalhe_->editing()) qryitdetalhe_->post();
  if (qryapontamentotratamento_->editing()) qryapontamentotratamento_->post();
  // The finished products' times as the order's appointments, when the type
  // asks for it; a refusal shows the page to complete.
  try {
    // Runs after the posts because it works from the finished-product lines, and before the new
    // appointments are collected below, so that the ones it creates are among them.
    regras_->GerarApontamentoProdutoAcabado();
  } catch (const core::ValidationError& e) {
    // The error carries the field that lacks a value. An employee is completed on "Outros" and an
    // end time on the finished products; for another field the user stays on the current page.
    const std::string campo = e.field();
    const char* pagina = campo == "cdfuncionario" ? "tbsoutros" : campo == "hrfim" ? "tbsitordproducao" : nullptr;
    if (pagina)
      if (QWidget* w = findChild<QWidget*>(pagina)) paginas()->setCurrentWidget(w);
    // Rethrows the same exception: the page was merely brought forward, and the save must still
    // stop with its message.
    throw;
  }
  // Read before the save, which takes the query out of its editing state. It tells a changed order
  // from a new one, for which there is no stored status or stage to compare.
  const bool emEdicao = qry_->state() == db::Dataset::State::Edit;
  // The status as stored, before this save.
  const std::int64_t statusAntigo =
      emEdicao ? TGetSQL::getInt("SELECT CDSTORDPRODUCAO FROM ORDPRODUCAO WHERE CDEMPRESA=:E AND CDORDPRODUCAO=:O",
                                 {{"E", session().cdempresa()}, {"O", cdordproducao()}})
               : 0;
  // The stage as stored: entering another one tells its users.
  const std::int64_t etapaAntiga =
      emEdicao ? TGetSQL::getInt("SELECT CDETAPA FROM ORDPRODUCAO WHERE CDEMPRESA=:E AND CDORDPRODUCAO=:O",
                                 {{"E", session().cdempresa()}, {"O", cdordproducao()}})
               : 0;
  // The plan of the order as typed, before it is written.
  regras_->AtualizarPlanejamento();
  // Collected before the write, while the rows can still be told from those already stored. The
  // step registered with setPassoGravacao goes through this list inside the save's transaction.
  apontamentosNovos_ = regras_->ApontamentosNovos();
  // Its destructor empties the list on each way out of the method: a save that is refused, an
  // exception or the normal end. Appointments left in it would conclude their steps again with the
  // next save.
  struct Limpar {
    std::vector<TApontamento>& v;
    ~Limpar() { v.clear(); }
  } limpar{apontamentosNovos_};
  // The controller answers false when the order was not saved; then there is no change to record
  // and nothing to open again.
  if (!controlador().Salvar(false)) return;
  // Read after the save, so that a new order is known here by the code it was stored with.
  const std::int32_t cd = cdordproducao();
  const db::Field novo = qry_->field("cdstordproducao");
  const db::Field etapa = qry_->field("cdetapa");
  // Copied into a number because Abrir, further down, reads the order again before the stage's
  // mail is decided. The old stage is 0 for a new order, so a new order that starts in a stage
  // counts as entering it.
  const std::int32_t etapaNova = etapa.isNull() ? 0 : etapa.asInteger();
  // A status changed in the header goes to the history, with what the type
  // ties to it.
  TOrdProducao mudou;
  // A history row needs an order that existed before, a status now filled in and different from
  // the stored one, and the saved order read back successfully. Changing the status from 1 to 2 is
  // recorded; saving with 1 unchanged is not.
  if (emEdicao && cd != 0 && !novo.isNull() && novo.asInteger() != statusAntigo && mudou.Select(std::int64_t{cd})) {
    // A transaction of its own, opened after the save. The commit is needed for the history row to
    // remain.
    db::Transaction tr(session().confire());
    TModelOrdProducao::RegistrarMudancaStatus(tr, mudou);
    tr.commit();
  }
  // Reads the order again, so that joined names, values set during the writing and the effects of
  // the status change are on screen.
  if (cd != 0) Abrir(cd);
  // The status mail went with the history row's commit; the stage's goes once
  // the order is stored as saved.
  if (cd != 0 && etapaNova != 0 && etapaNova != etapaAntiga) messaging::TModelEventoEmail::EnviarEtapa(etapaNova, cd);
}

// Prepares the window each time it is shown: it opens read-only, with the tax columns of the
// company's regime, on the first page.
void TfrmOrdProducao::aoMostrar() {
  controlador().set_readonly_dados(true);
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Ordem Produção"));
  // The tax columns of the raw materials by the company's regime.
  const std::int64_t regime = TGetSQL::getInt("SELECT CDTPREGIME FROM EMPRESA WHERE CDEMPRESA=:E",
                                              {{"E", session().cdempresa()}});
  // The PIS and COFINS columns are shown for regime 4 alone. The regime is read from the database
  // at each showing, so a change of company data reaches a window shown later.
  for (const char* c : {"alpis", "vlpis", "borecuperapis", "alcofins", "vlcofins", "borecuperacofins"})
    grdmaterial_->setColumnVisible(c, regime == 4);
  // The recovery of IPI and ICMS outside the Simples Nacional (regimes 1 and 2).
  for (const char* c : {"borecuperaipi", "borecuperaicms"}) grdmaterial_->setColumnVisible(c, regime != 1 && regime != 2);
  paginas()->setCurrentIndex(0);
  // The cursor starts on the code, where an order's number can be typed at once.
  edtcodigo()->setFocus();
}

}  // namespace orvane::production::view
