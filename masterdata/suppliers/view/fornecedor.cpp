/*
 * Builds and runs the supplier form: the data pages, the consultations of the supplier's business,
 * the IQF rating page and the save with its checks. One query holds the supplier, and two more
 * hold its rating history and pre-selection reasons, which are saved along with it. Moving to
 * another row drives the rest, as afterScroll renews the header, the detail rows, the open
 * consultation, the municipality filter and the phone masks. A save goes through actSalvarExecute,
 * then mudarClassificacao, then the controller, whose post runs qryBeforePost. Until a new
 * supplier has its code, its detail rows carry -1 and take the code after the post. Settings
 * decide which pages, fields and checks apply.
 */
#include <functional>
#include <map>

#include <QAbstractItemView>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/record/view/form_registro.h"
#include "session/classe/abertura.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/customers/model/referencias.h"
#include "masterdata/customers/orm/pessoa.h"
#include "masterdata/customers/view/cliente.h"
#include "masterdata/customers/view/form_pessoa.h"
#include "masterdata/lookups/classe/consulta_cnpj.h"
#include "masterdata/lookups/classe/documento.h"
#include "masterdata/suppliers/model/fornecedor.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "masterdata/suppliers/view/fornecedor.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/cadastro_faltante.h"
#include "ui/record/classe/registro.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/controller/form.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"

namespace orvane::masterdata::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace pessoa;
using namespace ui::view::registro;
using persistence::session;

namespace {

// Skips names the dataset lacks, so one list serves queries with different columns, and leaves
// null fields alone, so no needless change is made to them.
void limpar(db::Dataset& ds, std::initializer_list<const char*> campos) {
  for (const char* c : campos)
    if (ds.hasField(c) && !ds.field(c).isNull()) ds.field(c).setNull();
}
// Today by the server's clock; the registration date is filled from it and compared with it.
core::Date hoje() { return core::Date(session().serverTimestamp()); }


// One consultation of the supplier's business: the toolbar caption, the
// statements before the company code and between it and the supplier's code,
// the items and the column that links them.
struct Consulta {
  // The key joins the parts of a consultation: the button's name, the column lists in colunasDe
  // and the saved grid layout. On a double click it is also the name of the form to open, so a
  // renamed key must change in all these places.
  const char* chave;
  const char* botao;
  const char* tabela;  // the documents' table; without it the list stays empty
  // Holds the markers {e} for the company and {f} for the supplier, which montar replaces with
  // numbers.
  const char* principal;
  // Added after the replacement, so markers in it would reach the database as they are. It carries
  // the GROUP BY of the product totals.
  const char* sufixo;  // after the supplier's code
  // An empty text means that the consultation has no item grid.
  const char* itens;
  const char* ligacao;
};
// The buttons of the toolbar follow this order. The "produto" entry names table entrada because
// its figures are summed from the supplier's purchases, not read from the product table alone.
const Consulta kConsultas[] = {
    {"entrada", "Compra", "entrada",
     "SELECT e.CDENTRADA,e.NUENTRADA,e.DTEMISSAO,e.nudocfiscalicms,e.dtsaida,e.cdcfop,c.nmcondpagto,e.vlproduto,"
     "e.VLTOTAL,e.vlfrete,e.vlbaseicms,e.vlicms,e.vlicmssubtrib,e.vlbaseicmssubtrib,e.vlipi,e.vliss FROM ENTRADA e "
     "left join condpagto c on c.cdempresa=e.cdempresa and c.cdcondpagto=e.cdcondpagto where e.cdempresa={e} and "
     "e.cdfornecedor={f}",
     "",
     "SELECT i.CDENTRADA,i.CDDIGITADO,p.NMPRODUTO,i.cdcfop,i.nusticms,i.QTITEM,i.VLUNITARIO,i.VLTOTAL,i.vlbaseicms,"
     "i.alicms,i.vlicms,i.vlipi FROM ENTRADA e inner join itentrada i on i.cdempresa=e.cdempresa and "
     "i.cdentrada=e.cdentrada LEFT JOIN PRODUTO p ON p.cdempresa=i.cdempresa and P.CDPRODUTO=i.CDPRODUTO where "
     "e.cdempresa={e} and e.cdfornecedor={f}",
     "cdentrada"},
    {"autpagto", "Contas a Pagar", "autpagto",
     "SELECT CDAUTPAGTO,NUAUTPAGTO,DTEMISSAO,DTVENCIMENTO,DTBAIXA,VLAUTPAGTO,VLSALDO,VLRECEBIDO,S.NUCOR,NMSTAUTPAGTO "
     "FROM AUTPAGTO A LEFT JOIN STAUTPAGTO S ON S.CDSTAUTPAGTO=A.CDSTAUTPAGTO WHERE cdempresa={e} and "
     "CDFORNECEDOR={f}",
     "", "", ""},
    {"adntfornecedor", "Adiantamento", "adntfornecedor",
     "SELECT CDADNTFORNECEDOR,DTEMISSAO,DTENTRADA,VLADNTFORNECEDOR,VLSALDO,VLUTILIZADO FROM ADNTFORNECEDOR WHERE "
     "cdempresa={e} and CDFORNECEDOR={f}",
     "", "", ""},
    {"saida", "Nota Fiscal", "saida",
     "SELECT s.CDsaida,s.NUsaida,s.nudocfiscalicms,s.DTEMISSAO,s.dtsaida,S.CDCFOP,c.nmcondpagto,s.vlproduto,"
     "s.VLTOTAL,s.vlfrete,s.vlbaseicms,s.vlicms,s.vlicmssubtrib,s.vlbaseicmssubtrib,s.vlipi,s.vliss FROM saida s "
     "left join condpagto c on c.cdempresa=s.cdempresa and c.cdcondpagto=s.cdcondpagto where s.cdempresa={e} and "
     "s.cdfornecedor={f}",
     "",
     "SELECT i.CDsaida,i.CDDIGITADO,p.NMPRODUTO,i.QTITEM,I.CDCFOP,I.NUSTICMS,i.VLUNITARIO,i.VLTOTAL,i.vlbaseicms,"
     "i.alicms,i.vlicms,i.vlipi,i.vliss FROM saida s inner join itsaida i on i.cdempresa=s.cdempresa and "
     "i.cdsaida=s.cdsaida LEFT JOIN PRODUTO p ON p.cdempresa=i.cdempresa and P.CDPRODUTO=i.CDPRODUTO where "
     "s.cdempresa={e} and s.cdfornecedor={f}",
     "cdsaida"},
    {"pedidomaterial", "Cotação", "pedidomaterial",
     "select p.cdpedidomaterial,p.dtemissao,p.vltotal,c.nmcntcusto from pedidomaterial p left join itpedidomaterial "
     "im on im.cdempresa=p.cdempresa and im.cdpedidomaterial=p.cdpedidomaterial left join cntcusto c on "
     "c.cdempresa=im.cdempresa and c.cdcntcusto=im.cdcntcusto inner join itpedidomaterialfornecedor i on "
     "im.cditpedidomaterial=i.cditpedidomaterial WHERE i.cdempresa={e} and I.CDFORNECEDOR={f}",
     "", "", ""},
    {"ordcompra", "Ordem Compra", "ordcompra",
     "SELECT o.cdordcompra,o.DTEMISSAO,o.dtentrega,o.vltotal,t.nmtpordcompra,c.nmcondpagto,s.nmstordcompra,"
     "o.cdpedidomaterial,f.rzsocial||tf.rzsocial rzsocial FROM ordcompra o left join tpordcompra t on "
     "o.cdempresa=t.cdempresa and t.cdtpordcompra=o.cdtpordcompra left join condpagto c on c.cdempresa=o.cdempresa "
     "and c.cdcondpagto=o.cdcondpagto left join stordcompra s on s.cdstordcompra=o.cdstordcompra left join "
     "fornecedor f on f.cdempresa=o.cdempresa and f.cdfornecedor=o.cdfornecedortransportadora left join "
     "transportadora tf on tf.cdempresa=o.cdempresa and tf.cdtransportadora=o.cdtransportadorafornecedor where "
     "o.cdempresa={e} and o.cdfornecedor={f}",
     "",
     "SELECT o.CDORDCOMPRA,i.CDDIGITADO,p.NMPRODUTO,i.QTITEM,i.VLUNITARIO,i.VLTOTAL FROM ORDCOMPRA o inner join "
     "itordcompra i on i.cdempresa=o.cdempresa and i.cdordcompra=o.cdordcompra inner JOIN PRODUTO p ON "
     "p.cdempresa=i.cdempresa and P.CDPRODUTO=I.CDPRODUTO where o.cdempresa={e} and o.cdfornecedor={f}",
     "cdordcompra"},
    {"produto", "Produto", "entrada",
     "SELECT p.cdproduto,p.nmproduto,t.nmtpproduto,g.nunivel,g.nmgrupo,SUM(I.QTITEM) QTITEM,AVG(I.VLUNITARIO) "
     "VLUNITARIO,SUM(I.VLTOTAL) VLTOTAL FROM entrada e LEFT JOIN ITENTRADA i ON i.cdempresa=e.cdempresa and "
     "I.cdentrada=e.cdentrada LEFT JOIN produto p ON i.cdempresa=p.cdempresa and i.cdproduto=p.cdproduto left join "
     "tpproduto t on t.cdempresa=p.cdempresa and t.cdtpproduto=p.cdtpproduto left join grupo g on "
     "g.cdempresa=p.cdempresa and g.cdgrupo=p.cdgrupo WHERE e.cdempresa={e} and E.CDFORNECEDOR={f}",
     " GROUP BY p.cdproduto,p.nmproduto,t.nmtpproduto,g.nunivel,g.nmgrupo", "", ""},
    {"itentradamarkup", "Markup", "itentradamarkup",
     "SELECT produto.cdproduto,produto.nmproduto,produto.qtestoque,entrada.dtemissao,entrada.cdentrada,"
     "entrada.nuentrada,itentrada.qtitem,itentradamarkup.* FROM itentradamarkup inner JOIN ITENTRADA ON "
     "ITENTRADA.cdempresa=itentradamarkup.cdempresa and ITENTRADA.cditentrada=itentradamarkup.cditentrada inner "
     "join produto on itentrada.cdempresa=produto.cdempresa and itentrada.cdproduto=produto.cdproduto inner JOIN "
     "ENTRADA ON ENTRADA.cdempresa=itentrada.cdempresa and ENTRADA.cdentrada=itentrada.cdentrada WHERE "
     "ENTRADA.cdempresa={e} and ENTRADA.CDFORNECEDOR={f}",
     "", "", ""},
};

// The columns of a consultation grid in the order shown: field, caption and
// whether the footer sums it. Fields not listed are hidden.
struct Coluna {
  const char* campo;
  const char* titulo;
  bool soma = false;
};
using Colunas = std::vector<Coluna>;
const Colunas kItensCompra = {{"cddigitado", "Código"},    {"nmproduto", "Produto"},     {"qtitem", "Quantidade"},
                              {"vlunitario", "Unitário"},  {"vltotal", "Total"},         {"nusticms", "ST ICMS"},
                              {"vlbaseicms", "Base ICMS"}, {"alicms", "Aliquota"},       {"vlicms", "ICMS"},
                              {"vlipi", "IPI"},            {"cdcfop", "CFOP"}};
// The value columns common to purchases and outgoing notes, all of them summed in the footer;
// juntar puts them after the columns particular to each.
const Colunas kValoresNota = {{"vltotal", "Total", true},         {"vlproduto", "Produto", true},
                              {"vlfrete", "Frete", true},         {"vlbaseicms", "Base ICMS", true},
                              {"vlicms", "ICMS", true},           {"vlicmssubtrib", "ICMS ST", true},
                              {"vlbaseicmssubtrib", "Base ICMS ST", true}, {"vlipi", "IPI", true},
                              {"vliss", "ISS", true}};
// Takes the first list by value, so the shared constant lists are not altered.
Colunas juntar(Colunas a, const Colunas& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Picks the column list of a consultation's main or item grid. The maps are static and built on
// the first call, which is why references into them can be returned.
const Colunas& colunasDe(const std::string& chave, bool itens) {
  static const std::map<std::string, Colunas> principal = {
      {"entrada", juntar({{"nuentrada", "Número"}, {"nudocfiscalicms", "Doc Fisc ICMS"}, {"dtemissao", "Emissão"},
                          {"nmcondpagto", "Condição Pagamento"}, {"dtsaida", "Entrada"}, {"cdcfop", "CFOP"}},
                         kValoresNota)},
      {"autpagto", {{"cdautpagto", "Código"}, {"nuautpagto", "Número"}, {"dtemissao", "Emissão"},
                    {"dtvencimento", "Vencimento"}, {"dtbaixa", "Baixa"}, {"nmstautpagto", "Status"},
                    {"vlautpagto", "Valor", true}, {"vlsaldo", "Saldo", true}, {"vlrecebido", "Recebido", true}}},
      {"adntfornecedor", {{"cdadntfornecedor", "Código"}, {"dtemissao", "Emissão"},
                          {"vladntfornecedor", "Valor", true}, {"vlsaldo", "Saldo", true},
                          {"vlutilizado", "Utilizado", true}}},
      {"saida", juntar({{"nusaida", "Número"}, {"nudocfiscalicms", "Doc Fiscal"}, {"dtemissao", "Emissao"},
                        {"dtsaida", "Saída"}, {"nmcondpagto", "Condição Pagamento"}, {"cdcfop", "CFOP"}},
                       kValoresNota)},
      {"pedidomaterial", {{"cdpedidomaterial", "Código"}, {"dtemissao", "Emissão"}, {"vltotal", "Valor", true},
                          {"nmcntcusto", "Centro Custo"}}},
      {"ordcompra", {{"cdordcompra", "Código"}, {"dtemissao", "Emissão"}, {"dtentrega", "Entrega"},
                     {"vltotal", "Valor", true}, {"nmtpordcompra", "Tipo"}, {"nmcondpagto", "Condição Pagamento"},
                     {"nmstordcompra", "Status"}, {"cdpedidomaterial", "Pedido Material"},
                     {"rzsocial", "Transportadora"}}},
      {"produto", {{"cdproduto", "Código"}, {"nmproduto", "Nome"}, {"nmtpproduto", "Tipo"}, {"nunivel", "Nível"},
                   {"nmgrupo", "Grupo"}, {"qtitem", "Quantidade", true}, {"vlunitario", "Valor Médio"},
                   {"vltotal", "Total", true}}},
      {"itentradamarkup", {{"cdproduto", "Cód Produto"}, {"nmproduto", "Nome Produto"}, {"qtestoque", "Estoque atual"},
                           {"nuentrada", "Compra"}, {"dtemissao", "Emissão"}, {"qtitem", "Qtd"},
                           {"vlunitario", "Vl Unitário"}, {"prreajuste", "% Reajuste"}, {"vlcusto", "Custo"},
                           {"vlimposto", "Imposto"}, {"vldespesa", "Despesa"}, {"vlprecovenda", "Preço de Venda"},
                           {"vllucro", "Lucro"}, {"prlucro", "% Lucro"}, {"prsimples", "% Simples"}}},
  };
  // Has entries for the three consultations whose `itens` is filled. A consultation that gains
  // items needs a list here, or its item columns stay hidden.
  static const std::map<std::string, Colunas> detalhe = {
      {"entrada", kItensCompra},
      {"saida", juntar({{"cddigitado", "Código"}, {"nmproduto", "Produto"}, {"qtitem", "Quantidade"},
                        {"vlunitario", "Unitário"}, {"vltotal", "Total"}, {"nusticms", "ST ICMS"},
                        {"vlbaseicms", "Base ICMS"}, {"alicms", "% ICMS"}, {"vlicms", "ICMS"}, {"vlipi", "IPI"},
                        {"vliss", "ISS"}, {"cdcfop", "CFOP"}},
                       {})},
      {"ordcompra", {{"cddigitado", "Código"}, {"nmproduto", "Produto"}, {"qtitem", "Quantidade", true},
                     {"vlunitario", "Valor Unitário"}, {"vltotal", "Total", true}}},
  };
  // A static empty list, so that an unknown key can also return a reference that stays valid.
  static const Colunas vazio;
  const auto& m = itens ? detalhe : principal;
  auto it = m.find(chave);
  return it == m.end() ? vazio : it->second;
}

// The consultation's columns in their order with their captions and sums;
// the fields of the markup rows not listed stay visible after them.
void colunasConsulta(widgets::DataGrid& grid, db::Dataset& ds, const Colunas& lista, bool outrasVisiveis) {
  std::vector<widgets::Column> cols;
  // One flag per dataset field, so that a field becomes a column once: either in the listed order
  // or in the second loop.
  std::vector<bool> usado(static_cast<std::size_t>(ds.fieldCount()), false);
  for (const Coluna& c : lista) {
    const int i = ds.fieldIndex(c.campo);
    // A listed field that the query does not return is passed over, as is a field listed twice.
    if (i < 0 || usado[static_cast<std::size_t>(i)]) continue;
    usado[static_cast<std::size_t>(i)] = true;
    widgets::Column col;
    col.field = c.campo;
    col.caption = c.titulo;
    if (c.soma) col.footer = widgets::Summary::Sum;
    cols.push_back(std::move(col));
  }
  for (int i = 0; i < ds.fieldCount(); ++i) {
    if (usado[static_cast<std::size_t>(i)]) continue;
    widgets::Column col;
    col.field = core::lowerAscii(ds.fieldDef(i).name);
    // Hidden columns are still handed to the grid. For markup rows the unlisted fields show,
    // except nucor and names starting with "cd": a field vlfrete would be visible, cditentrada
    // would not.
    col.visible = outrasVisiveis && col.field != "nucor" && col.field.rfind("cd", 0) != 0;
    cols.push_back(std::move(col));
  }
  grid.setColumns(std::move(cols));
  grid.setFooterVisible(true);
}

// The key code the audit box and the export react to (F7 118, F12 123).
int codigoTecla(QEvent* e) {
  // 0 stands for any event or key that these handlers do not deal with.
  if (e->type() != QEvent::KeyPress) return 0;
  switch (static_cast<QKeyEvent*>(e)->key()) {
    case Qt::Key_F7: return 118;
    case Qt::Key_F12: return 123;
    default: return 0;
  }
}

// Replaces each marker wherever it occurs: for company 3 and supplier 45, "cdempresa={e} and
// cdfornecedor={f}" becomes "cdempresa=3 and cdfornecedor=45". The inserted values are numbers and
// hold no marker, so the inner loop comes to an end.
std::string montar(const char* molde, std::int64_t empresa, std::int64_t fornecedor) {
  std::string s = molde;
  for (auto [marca, valor] : {std::pair{std::string("{e}"), empresa}, {std::string("{f}"), fornecedor}})
    for (std::size_t p; (p = s.find(marca)) != std::string::npos;) s.replace(p, marca.size(), core::formatInt(valor));
  return s;
}


}  // namespace

// The order matters here. The supplier query is opened before the boxes are made, because they ask
// it which fields exist, and the detail queries are created before the event handlers that use
// them. The groups made by criarCampos must exist before the person type box is connected.
TfrmFornecedor::TfrmFornecedor(QWidget* owner) : RecordFormWindow(owner, "frmfornecedor", "Fornecedor") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql(ui::TControllerForm::ConfigurarSelect("fornecedor"));
  qry_->setUpdateTable("fornecedor");
  qryconsulta_ = std::make_unique<db::Query>(con);
  qryitconsulta_ = std::make_unique<db::Query>(con);
  layouts_ = std::make_unique<ui::TControllerCxGrid>();

  // The options work on the supplier shown, as the record read after the last move.
  auto codigo = [this]() -> std::int64_t {
    // The 0 makes the options stop without doing anything: no row, a row being edited, or a row
    // without a code. Changing a code in the middle of an edit is ruled out this way.
    if (!qry_->active() || qry_->isEmpty() || qry_->editing() || qry_->field("cdfornecedor").isNull()) return 0;
    return ffornecedor_ ? ffornecedor_->cdfornecedor : qry_->field("cdfornecedor").asInt64();
  };
  std::vector<Opcao> entradas;
  entradas.push_back({"Alterar Código", "actalterarcodigo", [this, codigo] {
                        const std::int64_t atual = codigo();
                        if (atual == 0) return;
                        core::Interaction& p = session().interaction();
                        const std::string t =
                            core::trimBlanks(p.askText("Alterar código", "Digite o novo código", false).value_or(""));
                        // Digits alone are accepted, so signs and decimals are refused. The limit
                        // of 18 keeps the number inside 64 bits, whose largest value has 19
                        // digits.
                        if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos)
                          throw core::ValidationError("Favor digitar um número inteiro para continuar.");
                        const std::int64_t novo = core::parseInt64(t);
                        if (TModelFornecedor::AlterarCodigo(atual, novo)) {
                          p.inform("Código alterado.");
                          // The row now lives under the new code, so the form opens that one.
                          Abrir(novo);
                        }
                      }});
  entradas.push_back({"Arquivo(s)", "actarquivo", [codigo] {
                        if (const std::int64_t c = codigo())
                          ui::view::Tfrmdlgarquivo::Executar("fornecedor", core::formatInt(c), "arquivo");
                      }});
  entradas.push_back({"Atualizar dados do CNPJ da Receita", "actatualizarcnpj", [this, codigo] {
                        const std::int64_t c = codigo();
                        if (c == 0 || !TConsultaCNPJ::AtualizarCNPJFornecedor(c)) return;
                        // The update was made in the database, so the record is read again before
                        // the person is told.
                        Abrir(c);
                        session().interaction().inform("Dados atualizados!");
                      }});
  const std::pair<const char*, const char*> tabelas[] = {{"Conta Corrente", "itfornecedorconta"},
                                                         {"Contato", "itcontfornecedor"},
                                                         {"Email", "itfornecedoremail"},
                                                         {"Meta de Venda", "fornecedormeta"},
                                                         {"Produto", "itprodutofornecedor"},
                                                         {"Rede Social", "fornecedorredesocial"},
                                                         {"Tipo de Fornecimento", "fornecedortpfornecimento"}};
  // An option is offered only when this database has its table.
  for (auto [texto, t] : tabelas)
    if (tabelaExiste(t))
      entradas.push_back({texto, std::string("act") + t, [codigo, t = std::string(t)] {
                            if (const std::int64_t c = codigo()) ui::view::Tfrmdlttabela::ExibirTabela("fornecedor", c, t);
                          }});
  criarOpcoes(entradas);

  // The cast relies on escolha making a DbComboBox; currentIndexChanged is connected to it further
  // down.
  auto* tp = static_cast<widgets::DbComboBox*>(
      escolha(*qry_, "tppessoa", {{"J", "Jurídica"}, {"F", "Física"}}, this, "rdgtppessoa"));
  // The caption is drawn by the form alone ("pnlcabecalho"), so the record
  // controller's generic "pnl" caption never overwrites it.
  const Cabecalho cab = criarCabecalho("Fornecedor", "pnlcabecalho");
  pnl_ = cab.pnl;
  lblrzsocial_ = cabecalho(this, cab.grade, cab.edtcodigo, *qry_, "nmfornecedor", tp);
  // The company name that took the trade name is chosen whole when the person
  // comes into its box, by Tab or by a click: what is typed there replaces it
  // instead of going after it (the name written twice).
  if (auto* rz = findChild<widgets::DbEdit*>("rzsocial")) {
    // Qt sends textEdited for changes made by the person, not for those made by the program. The
    // automatic copy therefore keeps the flag, and the first typed character clears it.
    connect(rz, &QLineEdit::textEdited, this, [this] { rzsocialCopiada_ = false; });
    aoEvento(rz, [this, rz](QEvent* e) {
      // The name counts as a copy while the row is edited, nothing was typed in the box and the
      // text still equals the trade name without its trailing blanks.
      const bool copiada = rzsocialCopiada_ && qry_->editing() &&
                           rz->text() == QString::fromStdString(core::trimRight(textoDoCampo(*qry_, "nmfornecedor")));
      if (e->type() == QEvent::FocusIn) {
        // Remembered for the mouse press that may follow the focus, so that just that first click
        // is held back and later clicks place the cursor normally.
        escolherRzsocial_ = copiada;
        if (copiada) rz->selectAll();
      } else if (e->type() == QEvent::MouseButtonPress && escolherRzsocial_) {
        // The click that brought the focus leaves the whole name chosen (the
        // box would put the cursor where it landed).
        escolherRzsocial_ = false;
        if (copiada) {
          rz->selectAll();
          // Ends the handling of the press here, so the box does not replace the selection with a
          // cursor.
          return true;
        }
      } else if (e->type() == QEvent::FocusOut) {
        escolherRzsocial_ = false;
      }
      return false;
    });
  }
  pgc_ = criarPaginas();

  ui::TRegistro& reg = criarControlador("fornecedor", "Fornecedor", "o", *qry_);
  {
    // The lambda takes its own copy of the company text, as the print menu calls it long after
    // this block has ended.
    const std::string e = core::formatInt(session().cdempresa());
    auto onde = [e](std::int64_t c) { return "WHERE F.CDEMPRESA=" + e + " and F.CDFORNECEDOR=" + core::formatInt(c); };
    menuImprimir(this, barraRegistro(), *qry_, "fornecedor",
                 {{"Cadastro", 320, onde}, {"Histórico de Classificações", 322, onde}, {"Contato", 335, onde}});
  }
  qry_->setParam("cdempresa", session().cdempresa());
  // -1 stands for no supplier: the form starts without a row, yet the open query already has its
  // fields, which the boxes created later depend on.
  qry_->setParam("cdfornecedor", std::int64_t{-1});
  qry_->open();
  // The history and the reasons are saved with the supplier, in one transaction.
  qryhclfornecedor_ = std::make_unique<db::Query>(con);
  qryhclfornecedor_->setSql(
      "SELECT H.*, C.NMCLFORNECEDOR, U.NMUSUARIO FROM HCLFORNECEDOR H "
      "LEFT JOIN CLFORNECEDOR C ON C.CDCLFORNECEDOR=H.CDCLFORNECEDOR "
      "LEFT JOIN USUARIO U ON U.CDUSUARIO=H.CDUSUARIOI "
      "WHERE H.CDEMPRESA=:CDEMPRESA AND H.CDFORNECEDOR=:CDFORNECEDOR ORDER BY H.TSAVALIACAO, H.CDHCLFORNECEDOR");
  qryhclfornecedor_->setUpdateTable("hclfornecedor");
  qryhclfornecedor_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  qryitpreselecaofornecedor_ = std::make_unique<db::Query>(con);
  qryitpreselecaofornecedor_->setSql(
      "SELECT I.*, P.NMPRESELECAOFORNECEDOR FROM ITPRESELECAOFORNECEDOR I "
      "LEFT JOIN PRESELECAOFORNECEDOR P ON P.CDEMPRESA=I.CDEMPRESA AND "
      "P.CDPRESELECAOFORNECEDOR=I.CDPRESELECAOFORNECEDOR "
      "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDFORNECEDOR=:CDFORNECEDOR ORDER BY I.CDITPRESELECAOFORNECEDOR");
  qryitpreselecaofornecedor_->setUpdateTable("itpreselecaofornecedor");
  // The missing reason is refused first, so a row without one draws no generator code. The keys
  // are then filled only where they are null, which leaves rows already stored with their own.
  qryitpreselecaofornecedor_->beforePost = [this](db::Dataset& ds) {
    if (campoNulo(ds, "cdpreselecaofornecedor"))
      throw core::ValidationError("Motivo Pré-Seleção é um campo obrigatório.", "cdpreselecaofornecedor");
    if (campoNulo(ds, "cdempresa")) ds.field("cdempresa").setInt64(session().cdempresa());
    if (campoNulo(ds, "cditpreselecaofornecedor"))
      ds.field("cditpreselecaofornecedor").setInt64(persistence::TGerar::GerarCodigo("itpreselecaofornecedor"));
    // For a new supplier this is still -1; chaveNosDetalhes puts the real code in later.
    if (campoNulo(ds, "cdfornecedor")) ds.field("cdfornecedor").setInt64(codigoDetalhe());
    ui::TRegistro::set_update(ds);
  };
  abrirDetalhes(-1);
  // The reason's name beside the code chosen.
  qryitpreselecaofornecedor_->onChange("cdpreselecaofornecedor", [this](db::Field& f) {
    if (!qryitpreselecaofornecedor_->hasField("nmpreselecaofornecedor")) return;
    std::string nome;
    if (!f.isNull())
      nome = persistence::TGetSQL::getStr(
          "select nmpreselecaofornecedor from preselecaofornecedor where cdempresa=:e and cdpreselecaofornecedor=:c",
          {{"e", session().cdempresa()}, {"c", f.asInt64()}});
    qryitpreselecaofornecedor_->field("nmpreselecaofornecedor").setString(nome);
  });
  reg.setSchemaAdapter({qry_.get(), qryhclfornecedor_.get(), qryitpreselecaofornecedor_.get()});
  // Once the supplier row is posted its code is known, and the detail rows that were waiting with
  // -1 can take it.
  qry_->afterPost = [this](db::Dataset& ds) { chaveNosDetalhes(ds); };

  qry_->onNewRecord = [this](db::Dataset& ds) {
    // The controller's pending code goes through a local variable and is written back, so the
    // controller keeps what NewRecord leaves in it.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("fornecedor", "Fornecedor", "cd", &tela(), "edtcodigo", ds, pendente, "nmfornecedor");
    controlador().codigoinsercao = pendente;
    // 1058 is Brazil, the same code that the save compares with the state.
    ds.field("cdpais").setInteger(1058);
    // Without a status for new suppliers the field stays null, and the save then asks for one.
    if (const std::int64_t st = persistence::XRegistro::Codigo_status_novo("fornecedor"); st > 0)
      ds.field("cdstfornecedor").setInt64(st);
    ds.field("tppessoa").setString("J");
    ds.field("dtcadastro").setDate(hoje());
  };
  qry_->beforePost = [this](db::Dataset& ds) { qryBeforePost(ds); };
  qry_->beforeEdit = [this](db::Dataset& ds) {
    // The class before the edit, which mudarClassificacao compares with the one being saved to
    // tell whether a reason is needed.
    fcdclfornecedor_ = textoDoCampo(ds, "cdclfornecedor");
  };
  qry_->beforeInsert = [this](db::Dataset&) {
    // With no earlier class, whatever class is chosen for a new supplier counts as a change. The
    // details are opened for -1 so that the rows of the supplier shown before do not stay on the
    // page.
    fcdclfornecedor_.clear();
    abrirDetalhes(-1);
  };
  qry_->onValidate("nmfornecedor", [this](db::Field& c) {
    if (c.isNull() || core::trimBlanks(c.asString()).empty())
      throw core::ValidationError("nome é um campo obrigatório.", "nmfornecedor");
    // The company name is filled from the trade name only while it is null, so a name already
    // typed is not overwritten.
    if (qry_->editing() && campoNulo(*qry_, "rzsocial")) {
      qry_->field("rzsocial").setString(c.asString());
      rzsocialCopiada_ = true;
    }
  });
  qry_->onValidate("tppessoa", [this](db::Field& c) {
    // An individual gets indicator 3, so the demand for a state registration, which goes with
    // indicator 1, does not arise.
    if (!c.isNull() && c.asString() == "F") qry_->field("cdindiedest").setInteger(3);
  });
  qry_->onValidate("nucnpj", [this](db::Field& c) {
    const std::string v = c.isNull() ? std::string() : c.asString();
    // An emptied box is accepted here; whether the number is required is decided on the post.
    if (digitos(v).empty()) return;
    // The registry's address comes with its own postal code: no postal-code lookup meanwhile.
    cepLigado_ = false;
    // The flag is put back on both paths. Without the catch, one failed check would leave the
    // postal-code lookup off for as long as the form lives.
    try {
      TConsultaCNPJ::ConsistirCNPJ(*qry_, v);
    } catch (...) {
      cepLigado_ = true;
      throw;
    }
    cepLigado_ = true;
    // A repeated number is only reported at this point and the edit goes on. The check on the post
    // is the one that takes the setting about repeated documents.
    if (const Repetido outro = procurarRepetido(*qry_, "fornecedor", "nucnpj", v); !outro.codigo.empty())
      session().interaction().inform("CNPJ repetido no fornecedor " + outro.codigo + " - " + outro.nome + ".");
  });
  qry_->onValidate("nucpf", [this](db::Field& c) {
    const std::string v = c.isNull() ? std::string() : c.asString();
    if (digitos(v).empty()) return;
    if (const Repetido outro = procurarRepetido(*qry_, "fornecedor", "nucpf", v); !outro.codigo.empty())
      session().interaction().inform("CPF repetido no fornecedor " + outro.codigo + " - " + outro.nome + ".");
  });
  // Chart of accounts and cost centre by level number.
  for (auto [numero, tabela, exibe] : {std::tuple{"nuplconta", "plconta", "Plano Contas"},
                                       std::tuple{"nucntcusto", "cntcusto", "Centro Custo"}}) {
    // The names are derived from the table: "plconta" gives cdplconta and nmplconta. They are
    // copied into the handler, which runs after the loop has ended.
    const std::string cd = std::string("cd") + tabela, nm = std::string("nm") + tabela, t = tabela, e = exibe;
    qry_->onValidate(numero, [this, cd, nm, t, e](db::Field& c) {
      const std::string v = c.isNull() ? std::string() : core::trimBlanks(c.asString());
      if (v.empty()) {
        // An emptied number also clears the code and the name, so no account stays behind a blank
        // box.
        limpar(*qry_, {cd.c_str(), nm.c_str()});
        return;
      }
      std::int64_t codigo = 0;
      std::string nome;
      // When the table does not exist the code stays 0, and the number is refused just like one
      // that was not found.
      if (tabelaExiste(t)) {
        // A short read-only transaction of its own; the cursor is closed before the commit.
        db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
        db::Statement st(tr, "select " + cd + ", " + nm + " from " + t + " where cdempresa=:e and nunivel=:v");
        st.setAll({{"e", session().cdempresa()}, {"v", v}});
        st.execute();
        if (st.fetch()) {
          codigo = st.asInt64(0);
          nome = st.isNull(1) ? std::string() : st.asString(1);
        }
        st.closeCursor();
        tr.commit();
      }
      // The error carries the name of the number field, since the same handler serves both the
      // account and the cost centre.
      if (codigo == 0) throw core::ValidationError("Código " + v + " inexistente na tabela " + e, c.name());
      qry_->field(cd).setInt64(codigo);
      // The name column is optional in the supplier query, while the code column is expected to be
      // there.
      if (qry_->hasField(nm)) qry_->field(nm).setString(nome);
    });
  }
  // Runs on each change of row and brings the dependent parts in line with the new supplier.
  qry_->afterScroll = [this](db::Dataset&) {
    atualizarCabecalho();
    const bool linha = qry_->active() && !qry_->isEmpty() && !campoNulo(*qry_, "cdfornecedor");
    if (linha && ffornecedor_) ffornecedor_->Select(*qry_);
    // During an insert the details are left as they are: beforeInsert has already opened them
    // empty, and reasons typed for the new supplier must not be lost.
    if (qry_->state() != db::Dataset::State::Insert)
      abrirDetalhes(linha ? qry_->field("cdfornecedor").asInt64() : -1);
    // The consultation last chosen is run again, so its grid shows the documents of the supplier
    // now on screen.
    if (!consultaAtiva_.empty()) SetQuery(consultaAtiva_);
    if (linha) filtrarMunicipios(true);
    mascarasFone();
  };
  qry_->onChange("nmfornecedor", [this](db::Field&) { atualizarCabecalho(); });
  qry_->onChange("cduf", [this](db::Field&) { mascarasFone(); });
  qry_->onValidate("dtnascimento", [this](db::Field& c) {
    if (textoDoCampo(*qry_, "tppessoa") == "F") ui::TRegistro::consistir_data_nascimento(c);
  });
  for (const char* fone : {"nufone1", "nufone2", "nufone3", "nufax"})
    qry_->onValidate(fone, [](db::Field& c) { ui::TRegistro::check_numero_telefone(c); });
  qry_->onValidate("nucep", [this](db::Field& c) {
    // The lookup stays off while the CNPJ check fills in the address. When it finds the postal
    // code, the municipality list is narrowed to the state it brought.
    if (!cepLigado_ || c.isNull() || digitos(c.asString()).empty()) return;
    if (persistence::XRegistro::ConsistirCep(*qry_, "")) filtrarMunicipios(true);
  });
  criarCampos();
  // Connected after criarCampos because the handler uses the two group boxes made there. Index -1,
  // no choice, leaves the groups as they are.
  connect(tp, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) ui::view::ConfigurarRDBTpPessoaPropertiesChange(i, gbxjuridica_, lblrzsocial_, gbxfisica_);
  });
  ligarAcoes([this] { actSalvarExecute(); });
  // New, edit and cancel: the document boxes and the consultation page.
  connect(acao("actnovo"), &QAction::triggered, this, [this] {
    // Tells whether the insert really began; if it did not, the boxes and the page stay as they
    // were.
    if (!qry_->editing()) return;
    filtrarMunicipios(true);
    // A new supplier may receive either document and either person type, even if the supplier
    // shown before had them locked.
    for (const char* c : {"nucnpj", "nucpf", "rdgtppessoa"}) tela().setEnabled(c, true);
    paginaVisivel("Consulta", false);
  });
  connect(acao("acteditar"), &QAction::triggered, this, [this] {
    if (!qry_->editing()) return;
    // An existing supplier may have its document locked, so the boxes are set by comparing code
    // and document.
    documentosHabilitados();
    paginaVisivel("Consulta", false);
  });
  connect(acao("actcancelar"), &QAction::triggered, this, [this] {
    // Still editing means that the cancel did not happen, so the editing state of the page is
    // kept.
    if (qry_->editing()) return;
    aposGravar();
  });
  // Every run of the form's actions goes to the usage log.
  registrarUso(this);
  // F12 on the code edit shows the supplier's audit information.
  informacaoRegistroF12(edtcodigo(), *qry_, "fornecedor");
  // Entering these lookups reads their lists again (not the focus coming back
  // from their own list, before the row chosen there is taken).
  for (auto [nome, tabela] : {std::pair{"cdstfornecedor", "stfornecedor"}, std::pair{"cdclfornecedor", "clfornecedor"},
                              std::pair{"cdrmatividade", "rmatividade"}})
    if (auto* w = findChild<QComboBox*>(nome)) {
      const std::string t = tabela;
      aoEvento(w, [t](QEvent* e) {
        if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason &&
            tabelaExiste(t)) {
          // A failed refresh is dropped, so that the person can still enter the box and use the
          // list as it is.
          try {
            persistence::dtmmain().RetornarDataSourceTabela(t);
          } catch (const std::exception&) {
          }
        }
        return false;
      });
    }
  // Leaving the state or the country while editing: the municipalities of the state chosen.
  for (const char* nome : {"cduf", "cdpais"})
    if (auto* w = findChild<QWidget*>(nome))
      aoEvento(w, [this](QEvent* e) {
        // The filter is renewed only during an edit; merely passing through the box changes
        // nothing.
        if (e->type() == QEvent::FocusOut && qry_->editing()) filtrarMunicipios(true);
        return false;
      });
  coresDeFoco(this);
  concluir();
  // The first form created becomes the active one; a second form does not take its place.
  if (!ativo()) ativo() = this;
}

TfrmFornecedor::~TfrmFornecedor() {
  // Clears the pointer only when it is this form, so closing a second window does not lose the
  // first.
  if (ativo() == this) ativo() = nullptr;
}
void TfrmFornecedor::aoMostrar() {
  // The record object is made on the first show. Until then afterScroll skips it and the options
  // take the code from the query, so it is loaded here from the row already on screen.
  if (!ffornecedor_) {
    ffornecedor_ = std::make_unique<TFornecedor>();
    if (qry_->active() && !qry_->isEmpty() && !campoNulo(*qry_, "cdfornecedor")) ffornecedor_->Select(*qry_);
  }
  aplicarOpcoes();
  pnl_->setText("Fornecedor");
}

// Runs when the fields are created and again on each show, so changed settings take effect the
// next time the form appears. The consultation page also stays hidden during an edit.
void TfrmFornecedor::aplicarOpcoes() {
  mostrarCampo(findChild<QWidget*>("nucntcontabil"), opcaoSim("bocodigocontabil"));
  mostrarCampo(findChild<QWidget*>("cdrmatividade"), opcaoSim("bofornecedorrmatividade"));
  for (const char* c : {"nuplconta", "nmplconta"}) mostrarCampo(findChild<QWidget*>(c), opcaoSim("boplconta"));
  for (const char* c : {"nucntcusto", "nmcntcusto"}) mostrarCampo(findChild<QWidget*>(c), opcaoSim("bocntcusto"));
  paginaVisivel("Consulta", opcaoSim("bofornecedorconsulta") && !qry_->editing());
  paginaVisivel("IQF", opcaoSim("bofornecedoriqf"));
}

void TfrmFornecedor::abrirDetalhes(std::int64_t codigo) {
  for (db::Query* q : {qryhclfornecedor_.get(), qryitpreselecaofornecedor_.get()}) {
    // A query with unsaved rows is not reopened, because closing it would throw them away.
    if (!q || (q->active() && q->hasPendingChanges())) continue;
    q->close();
    q->setParam("cdempresa", session().cdempresa());
    q->setParam("cdfornecedor", codigo);
    q->open();
  }
}

// The supplier's code for its detail rows; -1 until a new supplier gets its
// code when saved (the rows then take it).
std::int64_t TfrmFornecedor::codigoDetalhe() const {
  return campoNulo(*qry_, "cdfornecedor") ? std::int64_t{-1} : qry_->field("cdfornecedor").asInt64();
}

// Gives the detail rows the supplier's code after the post: for a new supplier saved as 812, a
// reason row waiting with -1 becomes 812.
void TfrmFornecedor::chaveNosDetalhes(db::Dataset& ds) {
  if (campoNulo(ds, "cdfornecedor")) return;
  const std::int64_t cd = ds.field("cdfornecedor").asInt64(), empresa = session().cdempresa();
  for (db::Query* q : {qryhclfornecedor_.get(), qryitpreselecaofornecedor_.get()}) {
    if (!q || !q->active() || q->isEmpty()) continue;
    // Puts the cursor back on its row when the loop is done, so the grid does not jump to the end.
    db::DatasetPositionGuard guarda(*q);
    for (q->first(); !q->eof(); q->next()) {
      // Rows that already have the right code and a company are passed over; editing them would
      // mark them as changed for nothing.
      if (!campoNulo(*q, "cdfornecedor") && q->field("cdfornecedor").asInt64() == cd && !campoNulo(*q, "cdempresa")) continue;
      q->edit();
      q->field("cdfornecedor").setInt64(cd);
      if (campoNulo(*q, "cdempresa")) q->field("cdempresa").setInt64(empresa);
      q->post();
    }
  }
}

void TfrmFornecedor::filtrarMunicipios(bool filtrar) {
  // The pointer is null when the table is missing or its list could not be read; the form then
  // works without this filter.
  if (!municipios_ || !municipios_->active()) return;
  if (!filtrar) {
    municipios_->setFiltered(false);
    return;
  }
  // Without a state, 0 is passed as the state to filter by.
  persistence::Tdtmmain::Municipio_Filtro_(campoNulo(*qry_, "cduf") ? 0 : qry_->field("cduf").asInt64(), *municipios_);
}

// Phones of a state whose numbers have the ninth digit take eleven digits,
// the others ten.
void TfrmFornecedor::mascarasFone() {
  // Ten digits are the default, used when no state is chosen or the state table does not exist.
  bool nove = false;
  if (qry_->active() && !campoNulo(*qry_, "cduf") && tabelaExiste("uf")) {
    nove = persistence::TGetSQL::getStr("select bodigito9 from uf where cduf=:u",
                                        {{"u", qry_->field("cduf").asInt64()}}) == "S";
  }
  for (const char* fone : {"nufone1", "nufone2", "nufone3", "nufax"}) ui::view::registro::mascaraFone(this, fone, nove);
}

// Brings the form back to its state outside an edit, after a save and also after a cancel. The
// municipality list is whole again, and the document box that documentosHabilitados may have
// locked is enabled.
void TfrmFornecedor::aposGravar() {
  filtrarMunicipios(false);
  paginaVisivel("Consulta", opcaoSim("bofornecedorconsulta"));
  const std::string tp = textoDoCampo(*qry_, "tppessoa");
  if (!tp.empty()) {
    tela().setEnabled(tp == "F" ? "nucpf" : "nucnpj", true);
    tela().setEnabled("rdgtppessoa", true);
  }
}

// Returns a reference to the static pointer, so the constructor and the destructor can assign
// through it. It is null while no form is active.
TfrmFornecedor*& TfrmFornecedor::ativo() {
  static TfrmFornecedor* f = nullptr;
  return f;
}
bool TfrmFornecedor::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// Does not return: it ends in a throw, and the checks that call it rely on that to stop. The page
// is shown before the focus is set, since a box on a hidden page can't take it.
void TfrmFornecedor::recusar(const std::string& campo, const std::string& mensagem, const std::string& pagina) {
  if (!pagina.empty()) mostrarPagina(pagina);
  if (tela().has(campo)) tela().setFocus(campo);
  throw core::ValidationError(mensagem, campo);
}

// A supplier whose code was made from its document keeps that document, and
// with it its person type.
void TfrmFornecedor::documentosHabilitados() {
  const std::string tp = textoDoCampo(*qry_, "tppessoa");
  const std::string codigo = campoNulo(*qry_, "cdfornecedor") ? std::string() : core::formatInt(qry_->field("cdfornecedor").asInt64());
  const char* doc = tp == "F" ? "nucpf" : "nucnpj";
  // Code 123 equals a document whose digits are 00000000123, so that document and the person type
  // are locked. A supplier with a code and no document does not match and stays free.
  const bool livre = codigo != digitosSemZeros(textoDoCampo(*qry_, doc));
  tela().setEnabled(doc, livre);
  tela().setEnabled("rdgtppessoa", livre);
}

void TfrmFornecedor::atualizarCabecalho() {
  // A code of 0 or less is not shown as a supplier; the caption then stays without code and name.
  if (!qry_->active() || qry_->isEmpty() || campoNulo(*qry_, "cdfornecedor") || qry_->field("cdfornecedor").asInt64() <= 0) {
    pnl_->setText("Fornecedor");
    return;
  }
  pnl_->setText(QString::fromStdString("Fornecedor " + core::formatInt(qry_->field("cdfornecedor").asInt64()) + " - " +
                                       textoDoCampo(*qry_, "nmfornecedor")));
}

// Creates the pages with their boxes bound to the supplier query. Their object names are kept
// equal to the field names, because the checks, the settings and the focus find the boxes by name.
void TfrmFornecedor::criarCampos() {
  db::Dataset& ds = *qry_;

  auto* cadastro = new QWidget(pgc_);
  cadastro->setObjectName("tbscadastro");
  auto* cl = new QGridLayout(cadastro);
  Grade pf = grupo("Dados Pessoal Física", "gbxfisica", cadastro);
  pf.par("CPF", mascaraCpf(ds, "nucpf", pf.dono));
  pf.par("Mãe", campo(ds, "nmmae", pf.dono));
  pf.par("Pai", campo(ds, "nmpai", pf.dono));
  pf.par("Sexo", escolha(ds, "cdsexo", {{"M", "MASCULINO"}, {"F", "FEMININO"}, {"I", "INDETERMINADO"}}, pf.dono));
  pf.par("Conjuge", campo(ds, "nmconjuge", pf.dono));
  pf.par("Identidade", campo(ds, "nuidentid", pf.dono));
  pf.par("Estado Civil",
         escolha(ds, "cdestcivil", {{"S", "SOLTEIRO"}, {"C", "CASADO"}, {"D", "DIVORCIADO"}, {"V", "VIÚVO"}, {"A", "AMASIADO"}},
                 pf.dono));
  pf.par("Nascimento", dataEdit(ds, "dtnascimento", pf.dono));
  // A new supplier starts as a company, so the group for individuals begins hidden.
  pf.dono->hide();
  Grade pj = grupo("Dados Pessoa Jurídica", "gbxjuridica", cadastro);
  pj.par("CNPJ", mascaraCnpj(ds, "nucnpj", pj.dono));
  pj.par("Regime Apuração", escolha(ds, "tpregime", {{"P", "Presumido"}, {"R", "Real"}, {"S", "Simples"}}, pj.dono));
  Grade ou = grupo("Outros", "gbxoutros", cadastro);
  ou.par("Site", campo(ds, "homepage", ou.dono, false));
  ou.par("E-mail", campo(ds, "email", ou.dono, false));
  ou.par("Status", lookup(ds, "cdstfornecedor", "stfornecedor", ou.dono));
  ou.par("Ramo Ativid", lookup(ds, "cdrmatividade", "rmatividade", ou.dono));
  ou.par("", marca(ds, "booptantesimples", "Optante pelo simples", ou.dono));
  ou.par("Tipo Regime", lookup(ds, "cdtpregime", "tpregime", ou.dono));
  {
    QWidget* seg = marca(ds, "bocteseguradora", "Seguradora para CTE", ou.dono);
    ou.par("", seg);
    // The box is made even when the setting is off, and just not shown.
    seg->setVisible(opcaoSim("bocte"));
  }
  ou.par("Cadastro", dataEdit(ds, "dtcadastro", ou.dono));
  ou.par("Tipo", lookup(ds, "cdtpfornecedor", "tpfornecedor", ou.dono));
  ou.par("", marca(ds, "bonenviarpdf", "Não enviar pdf para nfe no email", ou.dono));
  ou.par("Tipo Frete", lookup(ds, "cdtpfrete", "tpfrete", ou.dono));
  // A pair a setting hides leaves no hole among the others.
  fecharBuracos(ou);
  // The height the address group beside leaves goes below the pairs, not between them.
  ou.g->setRowStretch(ou.linha + 1, 1);
  Grade en = grupo("Endereço Comercial", "gbxendereco", cadastro);
  en.par("CEP", mascaraCep(ds, "nucep", en.dono));
  en.par("Endereço", campo(ds, "dsendereco", en.dono));
  en.par("Número", campo(ds, "dsnumero", en.dono));
  en.par("Complemento", campo(ds, "dscomplemento", en.dono));
  en.par("Bairro", campo(ds, "nmbairro", en.dono));
  en.par("Caixa Postal", campo(ds, "nucxpostal", en.dono));
  en.par("UF", lookup(ds, "cduf", "uf", en.dono, "sguf"));
  en.par("Município", cidadeDoEstado(ds, "cduf", lookup(ds, "cdmunicipio", "municipio", en.dono)));
  en.par("Fone 1", mascaraFone(ds, "nufone1", en.dono));
  en.par("Fone 2", mascaraFone(ds, "nufone2", en.dono));
  en.par("Fone 3", mascaraFone(ds, "nufone3", en.dono));
  en.par("Fax", mascaraFone(ds, "nufax", en.dono));
  en.par("DDG 1", mascaraDdg(ds, "nuddg1", en.dono));
  en.par("DDG 2", mascaraDdg(ds, "nuddg2", en.dono));
  en.par("País", lookup(ds, "cdpais", "pais", en.dono));
  Grade ie = grupo("Inscrição Estadual", "gbxinscricao", cadastro);
  ie.par("Indicador IE", indicadorIE(ds, ie.dono));
  ie.par("Insc Est", campo(ds, "nuinscest", ie.dono));
  // Both person groups share this cell of the grid, and the person type decides which of them is
  // visible. That is also why the checks raise a group before refusing one of its fields.
  cl->addWidget(pf.dono, 0, 0);
  cl->addWidget(pj.dono, 0, 0);
  cl->addWidget(ou.dono, 0, 1, 2, 1);
  cl->addWidget(en.dono, 1, 0);
  cl->addWidget(ie.dono, 2, 0);
  cl->setRowStretch(3, 1);
  gbxfisica_ = pf.dono;
  gbxjuridica_ = pj.dono;
  pgc_->addTab(cadastro, "Cadastro");

  auto* obs = new QWidget(pgc_);
  obs->setObjectName("tbsobservacao");
  (new QVBoxLayout(obs))->addWidget(memo(ds, "dsobservacao", obs));
  pgc_->addTab(obs, QString::fromUtf8("Observação"));

  auto* consulta = new QWidget(pgc_);
  consulta->setObjectName("tbsconsulta");
  criarConsulta(consulta);
  pgc_->addTab(consulta, "Consulta");

  auto* fin = new QWidget(pgc_);
  fin->setObjectName("tbsfinanceiro");
  auto* fl = new QGridLayout(fin);
  Grade fg{fl, fin};
  fg.par("Conta Contábil", campo(ds, "nucntcontabil", fin));
  fg.par("Histórico", campo(ds, "nucodigohistoricopagto", fin));
  // Account and cost centre by level number; their ellipsis (and F11) do nothing.
  for (auto [numero, nome, rotulo] : {std::tuple{"nuplconta", "nmplconta", "Plano Contas"},
                                      std::tuple{"nucntcusto", "nmcntcusto", "Centro Custo"}}) {
    auto* e = new widgets::DbButtonEdit(ds, numero, fin);
    e->setObjectName(numero);
    fg.par(rotulo, e);
    // The name box is added only if the query has the column. It can't be typed in or focused,
    // because the name is filled when the number is validated.
    if (ds.hasField(nome)) {
      auto* n = new widgets::DbEdit(ds, nome, fin);
      n->setObjectName(nome);
      n->setReadOnly(true);
      n->setFocusPolicy(Qt::NoFocus);
      n->setProperty("tag", 98);
      fg.par("", n);
    }
  }
  fl->setRowStretch(fg.linha + 1, 1);
  pgc_->addTab(fin, "Financeiro");

  auto* iqf = new QWidget(pgc_);
  iqf->setObjectName("tbsiqf");
  criarIqf(iqf);
  pgc_->addTab(iqf, "IQF");

  if (tabelaExiste("municipio")) {
    // Without the list of municipalities the form still opens and leaves the filter out.
    try {
      municipios_ = &persistence::dtmmain().RetornarDataSourceTabela("municipio");
    } catch (const std::exception&) {
      municipios_ = nullptr;
    }
  }
  // Needs the pages and boxes to be finished, as it looks them up by name.
  aplicarOpcoes();
  pgc_->setCurrentIndex(0);
}

void TfrmFornecedor::criarIqf(QWidget* iqf) {
  db::Dataset& ds = *qry_;
  auto* il = new QVBoxLayout(iqf);
  auto* ig = new QGridLayout;
  Grade ic{ig, iqf};
  ic.par("Classificação", lookup(ds, "cdclfornecedor", "clfornecedor", iqf));
  {
    auto* pont = new widgets::DbEdit(ds, "nupontuacaoiqf", iqf);
    pont->setObjectName("nupontuacaoiqf");
    // The score is not typed: on this form it follows from the class, as mudarClassificacao sets
    // it.
    pont->setReadOnly(true);
    pont->setProperty("tag", 98);
    ic.par("Pontuação IQF", pont);
  }
  ic.par("", marca(ds, "bocritico", "Fornecedor crítico para compras", iqf));
  ic.par("Validade Certificado", dataEdit(ds, "dtvalidadecertificado", iqf));
  il->addLayout(ig);
  auto* ipg = new QTabWidget(iqf);
  ipg->setObjectName("pgciqf");

  // The rating history: read only; a double click opens the purchase order, F12 the row's audit.
  auto* hist = new QWidget(ipg);
  hist->setObjectName("tbshistoricoavaliacao");
  auto* hl = new QVBoxLayout(hist);
  grdhclfornecedor_ = new widgets::DataGrid(*qryhclfornecedor_, hist);
  grdhclfornecedor_->setObjectName("grdhclfornecedor");
  grdhclfornecedor_->setReadOnly(true);
  hl->addWidget(ui::view::Navegador(*grdhclfornecedor_, hist, "navhclfornecedor"));
  hl->addWidget(grdhclfornecedor_, 1);
  {
    std::vector<widgets::Column> cols;
    for (auto [campo, titulo] : {std::pair{"nmclfornecedor", "Classificação"}, std::pair{"tsavaliacao", "Data/Hora"},
                                 std::pair{"vliqf", "Pontuação"}, std::pair{"nmusuario", "Alterado por"},
                                 std::pair{"dsobservacao", "Observação"}, std::pair{"cdordcompra", "Ordem Compra"}}) {
      widgets::Column c;
      c.field = campo;
      c.caption = titulo;
      c.readOnly = true;
      cols.push_back(std::move(c));
    }
    grdhclfornecedor_->setColumns(std::move(cols));
  }
  aoEvento(grdhclfornecedor_->view(), [this](QEvent* e) {
    // F12 is the key dealt with here; codigoTecla also reports F7, which passes on unused.
    if (const int k = codigoTecla(e); k == 123)
      ui::TRegistro::ExibirInformacaoRegistro(*qryhclfornecedor_, k, "hclfornecedor");
    return false;
  });
  connect(grdhclfornecedor_->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
    ui::view::acao(this, [this] {
      db::Dataset& h = *qryhclfornecedor_;
      // Rows without a purchase order have nothing to open. The ones that mudarClassificacao adds
      // are of this kind, as it leaves the order unset.
      if (!h.active() || h.isEmpty() || campoNulo(h, "cdordcompra") || h.field("cdordcompra").asInt64() <= 0) return;
      // The order opens inside the main window; when this form is not in one, the double click
      // does nothing.
      if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(window()))
        app::Abrirformulario(*janela, "ordcompra", h.field("cdordcompra").asInt64());
    });
  });
  ipg->addTab(hist, QString::fromUtf8("Histórico Avaliação"));

  // The pre-selection reasons: rows added and removed while the supplier is edited.
  auto* pre = new QWidget(ipg);
  pre->setObjectName("tbspreselecao");
  auto* pl = new QVBoxLayout(pre);
  db::Query& itp = *qryitpreselecaofornecedor_;
  grdpreselecao_ = new widgets::DataGrid(itp, pre);
  grdpreselecao_->setObjectName("grditpreselecaofornecedor");
  grdpreselecao_->setReadOnly(true);
  {
    widgets::Column c;
    c.field = "nmpreselecaofornecedor";
    c.caption = "Motivo Pré-Seleção";
    grdpreselecao_->setColumns({c});
  }
  auto* linha = new QHBoxLayout;
  linha->addWidget(new QLabel(QString::fromUtf8("Motivo Pré-Seleção"), pre));
  // Bound to the same query as the grid, which is read only: the reason is chosen here and lands
  // in the current row.
  QWidget* motivo = lookup(itp, "cdpreselecaofornecedor", "preselecaofornecedor", pre, {}, "cdpreselecaofornecedor");
  linha->addWidget(motivo, 1);
  auto* incluir = new QPushButton(QStringLiteral("Incluir"), pre);
  incluir->setObjectName("btnincluirpreselecao");
  auto* excluir = new QPushButton(QStringLiteral("Excluir"), pre);
  excluir->setObjectName("btnexcluirpreselecao");
  linha->addWidget(incluir);
  linha->addWidget(excluir);
  pl->addLayout(linha);
  pl->addWidget(ui::view::Navegador(*grdpreselecao_, pre, "navpreselecao"));
  pl->addWidget(grdpreselecao_, 1);
  connect(incluir, &QPushButton::clicked, this, [this] {
    ui::view::acao(this, [this] {
      // Reasons are saved along with the supplier, so they can be added only while it is being
      // edited.
      if (!qry_->editing()) return;
      db::Query& q = *qryitpreselecaofornecedor_;
      // A row still being typed is posted first. Its own check runs then, and a missing reason
      // stops here before another row is begun.
      if (q.editing()) q.post();
      q.append();
      q.field("cdempresa").setInt64(session().cdempresa());
      q.field("cdfornecedor").setInt64(codigoDetalhe());
      if (auto* w = findChild<QWidget*>("cdpreselecaofornecedor")) w->setFocus();
    });
  });
  connect(excluir, &QPushButton::clicked, this, [this] {
    ui::view::acao(this, [this] {
      db::Query& q = *qryitpreselecaofornecedor_;
      // The second test lets a first row that is still being typed through: the query may count as
      // empty then, but it is editing.
      if (!qry_->editing() || !q.active() || (q.isEmpty() && !q.editing())) return;
      // A row that was not posted yet is cancelled; a posted one is deleted.
      if (q.state() == db::Dataset::State::Insert)
        q.cancel();
      else
        q.deleteRecord();
    });
  });
  const int ipre = ipg->addTab(pre, QString::fromUtf8("Motivo de Pré-Seleção"));
  // The page is built even when the setting hides it, so the grid and the lookup exist either way.
  ipg->setTabVisible(ipre, opcaoSim("bofornecedorpreselecao"));
  il->addWidget(ipg, 1);

}

void TfrmFornecedor::criarConsulta(QWidget* pagina) {
  auto* l = new QVBoxLayout(pagina);
  auto* tb = new QToolBar(pagina);
  tb->setObjectName("tlbconsulta");
  auto* grupo = new QButtonGroup(pagina);
  grupo->setExclusive(true);
  // The markup button shows when the company has at least one purchase type with bomarkup 'S'. A
  // missing table or a failed count hides it instead of stopping the form.
  bool markup = false;
  if (tabelaExiste("tpentrada")) {
    try {
      markup = persistence::TGetSQL::getInt("select count(*) from tpentrada where cdempresa=:e and bomarkup='S'",
                                            {{"e", session().cdempresa()}}) > 0;
    } catch (const std::exception&) {
      markup = false;
    }
  }
  for (const Consulta& c : kConsultas) {
    auto* b = new QToolButton(tb);
    b->setObjectName(QString::fromStdString(std::string("btn") + c.chave));
    b->setText(QString::fromUtf8(c.botao));
    b->setCheckable(true);
    grupo->addButton(b);
    QAction* a = tb->addWidget(b);
    // In a Qt toolbar the visibility of an added widget is governed by the action that addWidget
    // returns, not by the widget itself.
    if (std::string(c.chave) == "itentradamarkup") a->setVisible(markup);
    const std::string chave = c.chave;
    connect(b, &QToolButton::clicked, this, [this, chave] { ui::view::acao(this, [this, chave] { SetQuery(chave); }); });
  }
  l->addWidget(tb);
  auto* div = new QSplitter(Qt::Vertical, pagina);
  auto* cima = new QWidget(div);
  auto* cl = new QVBoxLayout(cima);
  cl->setContentsMargins(0, 0, 0, 0);
  grdconsulta_ = new widgets::DataGrid(*qryconsulta_, cima);
  grdconsulta_->setObjectName("grdconsulta");
  grdconsulta_->setReadOnly(true);
  cl->addWidget(ui::view::Navegador(*grdconsulta_, cima, "navconsulta"));
  cl->addWidget(grdconsulta_, 1);
  itens_ = new QWidget(div);
  auto* il = new QVBoxLayout(itens_);
  il->setContentsMargins(0, 0, 0, 0);
  grditconsulta_ = new widgets::DataGrid(*qryitconsulta_, itens_);
  grditconsulta_->setObjectName("grditconsulta");
  grditconsulta_->setReadOnly(true);
  il->addWidget(ui::view::Navegador(*grditconsulta_, itens_, "navitconsulta"));
  il->addWidget(grditconsulta_, 1);
  // Hidden until SetQuery runs a consultation that has items.
  itens_->hide();
  l->addWidget(div, 1);
  // The items of all the documents are read at once, and this handler narrows them to the document
  // selected. On purchase 57 the filter becomes "cdentrada=57".
  qryconsulta_->afterScroll = [this](db::Dataset& ds) {
    const Consulta* c = nullptr;
    for (const Consulta& k : kConsultas)
      if (consultaAtiva_ == k.chave) c = &k;
    if (!c || !*c->ligacao || !qryitconsulta_->active()) return;
    // The old filter is taken off first, so nothing of the previous document remains when the
    // current row has no code to filter by.
    qryitconsulta_->setFiltered(false);
    if (ds.isEmpty() || !ds.hasField(c->ligacao) || ds.field(c->ligacao).isNull()) return;
    qryitconsulta_->setFilter(std::string(c->ligacao) + "=" + core::formatInt(ds.field(c->ligacao).asInt64()));
    qryitconsulta_->setFiltered(true);
  };
  // "Reajustar" of the markup grid: the percentage asked, on the chosen rows.
  reajustar_ = new QAction(QStringLiteral("Reajustar"), this);
  reajustar_->setObjectName("actreajustarmarkup");
  reajustar_->setVisible(false);
  addAction(reajustar_);
  grdconsulta_->view()->addAction(reajustar_);
  // The grid's context menu is made from its actions, so hiding the action also takes it out of
  // the menu.
  grdconsulta_->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(reajustar_, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { reajustarMarkup(); }); });
  connect(grdconsulta_->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
    ui::view::acao(this, [this] {
      if (qry_->editing() || !qryconsulta_->active() || qryconsulta_->isEmpty()) return;
      // The key doubles as form name and, after "cd", as code column: "saida" opens form saida
      // with cdsaida. Markup rows and advances are left out and open nothing.
      const std::string t = consultaAtiva_ == "itentradamarkup" || consultaAtiva_ == "adntfornecedor" ? "" : consultaAtiva_;
      const std::string col = "cd" + t;
      if (t.empty() || !qryconsulta_->hasField(col) || qryconsulta_->field(col).isNull()) return;
      if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(window()))
        app::Abrirformulario(*janela, t, qryconsulta_->field(col).asInt64());
    });
  });
}

// One function object shared by the instances of this form. It has to be set from outside; while
// it is empty the adjustment is not offered.
TfrmFornecedor::ReajusteMarkup& TfrmFornecedor::reajusteMarkup() {
  static ReajusteMarkup r;
  return r;
}

// Another shared function object, which can supply the reason for a class change. While it is
// empty, mudarClassificacao asks the person.
TfrmFornecedor::MotivoAlteracaoIQF& TfrmFornecedor::motivoAlteracaoIQF() {
  static MotivoAlteracaoIQF m;
  return m;
}

void TfrmFornecedor::reajustarMarkup() {
  // The conditions are tested again here, whatever the visibility of the action says.
  if (consultaAtiva_ != "itentradamarkup" || !reajusteMarkup() || !qryconsulta_->active() || qryconsulta_->isEmpty())
    return;
  // A reduction of 1 % is typed as -1: only a cancel stops here.
  const std::optional<double> pr = ui::view::TfrmdlginfNumIntervencao::PorcentagemReajusteDigitada();
  if (!pr) return;
  std::vector<std::int32_t> codigos;
  {
    // Reading the selected rows moves the query's cursor. The guard lives in this inner block so
    // that the position is put back before SetQuery closes the query below.
    db::DatasetPositionGuard guarda(*qryconsulta_);
    for (const db::Bookmark b : grdconsulta_->selectedBookmarks()) {
      qryconsulta_->gotoBookmark(b);
      codigos.push_back(qryconsulta_->field("cditentradamarkup").asInteger());
    }
  }
  if (codigos.empty()) return;
  // The selection refers to rows that are about to be read again, so it is dropped first.
  grdconsulta_->view()->clearSelection();
  reajusteMarkup()(codigos, *pr);
  // Runs the consultation again to show the adjusted values.
  SetQuery(consultaAtiva_);
}

// Shows one consultation for the current supplier. The key is stored even when there is no
// supplier yet, so afterScroll can run the consultation as soon as one appears.
void TfrmFornecedor::SetQuery(const std::string& chave) {
  consultaAtiva_ = chave;
  if (reajustar_) reajustar_->setVisible(chave == "itentradamarkup" && static_cast<bool>(reajusteMarkup()));
  // Both queries are closed before the early returns, so the documents of the previous supplier do
  // not stay in the grid.
  qryconsulta_->close();
  qryitconsulta_->close();
  itens_->hide();
  if (!qry_->active() || qry_->isEmpty() || campoNulo(*qry_, "cdfornecedor")) return;
  const Consulta* c = nullptr;
  for (const Consulta& k : kConsultas)
    if (chave == k.chave) c = &k;
  // Consultations of documents this database does not have yet stay empty.
  if (!c || !tabelaExiste(c->tabela)) return;
  const std::int64_t e = session().cdempresa(), f = qry_->field("cdfornecedor").asInt64();
  qryconsulta_->setSql(montar(c->principal, e, f) + c->sufixo);
  qryconsulta_->open();
  colunasConsulta(*grdconsulta_, *qryconsulta_, colunasDe(chave, false), chave == "itentradamarkup");
  // The layout is kept per user, form and consultation, and restored after the columns are set
  // because it applies to them.
  grdconsulta_->setLayoutStore(layouts_.get(), widgets::LayoutKey{session().cdusuario(), "frmfornecedor", chave});
  grdconsulta_->restoreLayout();
  if (*c->itens) {
    qryitconsulta_->setSql(montar(c->itens, e, f));
    qryitconsulta_->open();
    colunasConsulta(*grditconsulta_, *qryitconsulta_, colunasDe(chave, true), false);
    itens_->show();
    // Opening the main query placed it on its first row before the items were open, so the filter
    // is applied by hand here.
    if (qryconsulta_->afterScroll) qryconsulta_->afterScroll(*qryconsulta_);
  }
}

void TfrmFornecedor::actSalvarExecute() {
  db::Dataset& ds = *qry_;
  // With nothing being edited there is nothing to check, and the controller takes the request
  // directly.
  if (!ds.editing()) {
    controlador().Salvar(true);
    return;
  }
  // Taking the focus away makes the current box finish its input before the fields are read by the
  // checks.
  if (QWidget* w = focusWidget()) w->clearFocus();
  // A reason row being typed is checked here, where its message reaches the person.
  if (qryitpreselecaofornecedor_->editing()) qryitpreselecaofornecedor_->post();
  if (textoDoCampo(ds, "tppessoa").empty()) recusar("rdgtppessoa", "Tipo Pessoal é um campo obrigatório.");
  if (textoDoCampo(ds, "cdindiedest") == "1" && textoDoCampo(ds, "nuinscest").empty())
    recusar("nuinscest", "Incrição Estadual obrigatório para \"CONTRIBUINTE\".", "Cadastro");
  if (campoNulo(ds, "cduf")) recusar("cduf", "UF é um campo obrigatório.", "Cadastro");
  if (campoNulo(ds, "cdpais")) recusar("cdpais", "País é um campo obrigatório.", "Cadastro");
  const std::int64_t pais = ds.field("cdpais").asInt64(), uf = ds.field("cduf").asInt64();
  // Country and state must agree on being abroad: a country other than 1058 demands state 99, and
  // the test after this one refuses 99 together with 1058.
  if (pais != 1058 && uf != 99)
    recusar("cduf", "Para país estrangeiro favor selecionar UF com \"EX\" (exterior).", "Cadastro");
  if (pais == 1058 && uf == 99)
    recusar("cduf", "Não pode selecionar a UF com \"EX\" (exterior) para o país Brasil.", "Cadastro");
  if (opcaoSim("bofornecedortpobrigatorio") && campoNulo(ds, "cdtpfornecedor"))
    recusar("cdtpfornecedor", "Tipo de Fornecedor é um campo obrigatório.", "Cadastro");
  TModelFornecedor::CheckCNPJCPF(ds);
  // The status is required: with none made yet, the refusal offers to make one.
  if (campoNulo(ds, "cdstfornecedor")) {
    mostrarPagina("Cadastro");
    if (tela().has("cdstfornecedor")) tela().setFocus("cdstfornecedor");
    ui::recusarCadastro("status do fornecedor é um campo obrigatório.", "cdstfornecedor", "stfornecedor");
  }
  // Comes after the checks above, so the person is not asked for a reason when one of them refuses
  // the save, and before the save, so the history row goes out with it.
  mudarClassificacao();
  // On failure the form is left as it is, still ready for correction.
  if (!controlador().Salvar(true)) return;
  edtcodigo()->setFocus();
  aposGravar();
}

// A changed classification asks the reason; confirmed, the score becomes the
// class's maximum and a history row records it; cancelled, the class stays.
void TfrmFornecedor::mudarClassificacao() {
  db::Dataset& ds = *qry_;
  const std::string atual = textoDoCampo(ds, "cdclfornecedor");
  // An emptied class is not treated as a change: no reason is asked and no history row is made.
  if (atual.empty() || atual == fcdclfornecedor_) return;
  std::optional<std::string> motivo;
  // `motivo` stays without a value when the person cancels. An empty text still counts as
  // confirmed, whichever of the two ways supplies it.
  if (motivoAlteracaoIQF()) {
    std::string texto;
    if (motivoAlteracaoIQF()(texto)) motivo = texto;
  } else {
    motivo = session().interaction().askText("Motivo de Alteração de IQF", "Motivo", false);
  }
  if (!motivo) {
    // An empty earlier class has to go back as null, since the field holds a code and not a text.
    // The save then goes on with the old class.
    if (fcdclfornecedor_.empty())
      ds.field("cdclfornecedor").setNull();
    else
      ds.field("cdclfornecedor").setAsString(fcdclfornecedor_);
    return;
  }
  // Remembered at once: if the save fails and is tried again, the same change neither asks for a
  // second reason nor adds a second history row.
  fcdclfornecedor_ = atual;
  // The score is not calculated here but taken from the class: one with vlmaximo 79 gives the
  // supplier 79, and the same number goes into the history row.
  const core::Currency vl =
      persistence::XRegistro::CodeToCurr("clfornecedor", "vlmaximo", ds.field("cdclfornecedor").asInt64());
  ds.field("nupontuacaoiqf").setCurrency(vl);
  // The row waits in the history with the supplier; the save writes both.
  db::Query& h = *qryhclfornecedor_;
  // The history may be closed at this point, and a row can be appended only to an open query.
  if (!h.active()) abrirDetalhes(campoNulo(ds, "cdfornecedor") ? -1 : ds.field("cdfornecedor").asInt64());
  h.append();
  h.field("cdempresa").setInt64(session().cdempresa());
  h.field("cdhclfornecedor").setInt64(persistence::TGerar::GerarCodigo("hclfornecedor"));
  // -1 for a supplier that is not saved yet, replaced after the post.
  h.field("cdfornecedor").setInt64(codigoDetalhe());
  h.field("cdclfornecedor").setInt64(ds.field("cdclfornecedor").asInt64());
  h.field("tsavaliacao").setDateTime(session().serverTimestamp());
  h.field("vliqf").setDouble(vl.toDouble());
  h.field("dsobservacao").setString(*motivo);
  h.post();
}

// The last checks before the supplier row is written, run for each post and not just for the save
// button. A refusal throws, which stops the post.
void TfrmFornecedor::qryBeforePost(db::Dataset& ds) {
  const std::string rz = ds.field("rzsocial").isNull() ? std::string() : ds.field("rzsocial").asString();
  // A leading blank is refused rather than trimmed, so the person corrects the name.
  if (!rz.empty() && rz[0] == ' ')
    recusar("rzsocial", "Razão Social não pode conter espaço no início.\rAltere a razão social para poder continuar.");
  ConsistirCNPJDataSet(ds, "fornecedor", "Fornecedor", opcaoSim("bofornecedorcnpjrepetido"));
  ConsistirCPFDataSet(ds, "fornecedor", "Fornecedor", opcaoSim("bofornecedorcpfrepetido"));
  const std::string tp = textoDoCampo(ds, "tppessoa");
  if (tp == "F") {
    if (opcaoSim("bofornecedorcpfobrigatorio") && digitos(textoDoCampo(ds, "nucpf")).empty()) {
      gbxfisica_->raise();
      recusar("nucpf", "cpf é um campo obrigatório.");
    }
    // The fields of the other person type are emptied, so a supplier changed from company to
    // individual does not keep its CNPJ.
    limpar(ds, {"nucnpj"});
  } else if (tp == "J") {
    const std::string pais = textoDoCampo(ds, "cdpais");
    // The CNPJ can be required only of companies in Brazil or without a country; a company abroad
    // may be saved without one.
    if (opcaoSim("bofornecedorcnpjobrigatorio") && digitos(textoDoCampo(ds, "nucnpj")).empty() &&
        (pais.empty() || pais == "1058")) {
      gbxjuridica_->raise();
      recusar("nucnpj", "cnpj é um campo obrigatório.");
    }
    if (campoNulo(ds, "cdindiedest")) recusar("cdindiedest", "Indicador de Inscrição Estadual é um campo obrigatório.");
    // Repeats a check of actSalvarExecute, because a post can also come by another way.
    if (textoDoCampo(ds, "cdindiedest") == "1" && textoDoCampo(ds, "nuinscest").empty())
      recusar("nuinscest", "inscrição estadual é um campo obrigatório.");
    // For a company the personal data go, CPF included, which mirrors the clearing of the CNPJ for
    // individuals.
    limpar(ds, {"nucpf", "nuidentid", "dtnascimento", "nmmae", "nmpai", "cdsexo", "cdestcivil", "nmconjuge"});
  }
  ConsistirIEDataSet(ds, FormularioIE{[this] { mostrarPagina("Cadastro"); }, [this] { gbxjuridica_->raise(); }});
  const core::Date hj = hoje();
  // An empty registration date becomes today; today itself is accepted and a later day is refused.
  // Both sides use the server's date.
  if (campoNulo(ds, "dtcadastro"))
    ds.field("dtcadastro").setDate(hj);
  else if (ds.field("dtcadastro").asDate() > hj)
    recusar("dtcadastro",
            "Data do Cadastro do Fornecedor não pode ser maior do que a data atual.\rDigite outra data para continuar.");
  ui::TRegistro::set_update(ds);
}

}  // namespace orvane::masterdata::view
