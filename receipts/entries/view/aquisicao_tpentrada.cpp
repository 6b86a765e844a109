/*
 * Builds the window that edits one entry type and checks the type when it is saved. The
 * constructor lays out the header boxes, attaches handlers that keep codes and names in step, then
 * creates the grid of settings from the table in linhas(). Boxes, grid and handlers share the one
 * dataset behind qry(), so a value changed in one place is what the others read. Saving copies
 * that dataset into a TTpEntrada and lets its Consistir judge the settings. ativo() holds the
 * window that registered itself, until that window is destroyed.
 */
#include "receipts/entries/view/aquisicao_tpentrada.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include <string>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/verticalgrid.h"
#include "receipts/entries/model/tpentrada.h"
#include "receipts/entries/orm/tpentrada.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/classe/servicos_contabeis.h"
#include "ui/record/view/form_registro.h"

namespace orvane::receipts::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

using Tipo = ui::view::TipoLinha;
using Linha = ui::view::LinhaConfig;

// Every setting of the type, by group, in screen order.
const std::vector<Linha>& linhas() {
  // A row gives the field, its caption, the kind of editor and, for list rows, the lookup table;
  // group rows have no field. Captions repeat, such as "PIS" under both taxes and withholdings, so
  // a row is told apart by its field name. The vector is static because the function hands out a
  // reference to it.
  static const std::vector<Linha> l = {
      {nullptr, "Geral", Tipo::Grupo, 0, nullptr},
      {"cdcondpagto", "Condição de Pagamento", Tipo::Lista, 0, "condpagto"},
      {"cdtpag", "Tipo de Pagamento", Tipo::Lista, 0, "tpag"},
      {nullptr, "Frete", Tipo::Grupo, 0, nullptr},
      {"cdtpfrete", "Tipo", Tipo::Lista, 0, "tpfrete"},
      {"bofrete", "Frete", Tipo::Marca, 0, nullptr},
      {nullptr, "CFOP / Dentro da Unidade Federativa do Emitente", Tipo::Grupo, 0, nullptr},
      {"cdcfopduf", "Sem Substituição Tributária", Tipo::Inteiro, 0, nullptr},
      {"cdcfopdufsubtrib", "Com Substituição Tributária", Tipo::Inteiro, 0, nullptr},
      {nullptr, "CFOP / Fora da Unidade Federativa do Emitente", Tipo::Grupo, 0, nullptr},
      {"cdcfopfuf", "Sem Substituição Tributária", Tipo::Inteiro, 0, nullptr},
      {"cdcfopfufsubtrib", "Com Substituição Tributária", Tipo::Inteiro, 0, nullptr},
      {nullptr, "Impostos", Tipo::Grupo, 0, nullptr},
      {"boicms", "ICMS", Tipo::Marca, 0, nullptr},
      {"boipibcicms", "IPI faz parte base de cálculo ICMS", Tipo::Marca, 1, nullptr},
      {"boicmssubst", "Substituição Tributária", Tipo::Marca, 0, nullptr},
      {"boipi", "IPI", Tipo::Marca, 0, nullptr},
      {"bopis", "PIS", Tipo::Marca, 0, nullptr},
      {"bocofins", "COFINS", Tipo::Marca, 0, nullptr},
      {"boibscbs", "IBS/CBS", Tipo::Marca, 0, nullptr},
      {nullptr, "Retenção", Tipo::Grupo, 0, nullptr},
      {"boretencaopis", "PIS", Tipo::Marca, 0, nullptr},
      {"boretencaocofins", "COFINS", Tipo::Marca, 0, nullptr},
      {"boretencaocontribsocial", "Contribuição Social", Tipo::Marca, 0, nullptr},
      {"boretencaoinss", "INSS", Tipo::Marca, 0, nullptr},
      {"boretencaoirrf", "IRRF", Tipo::Marca, 0, nullptr},
      {"boretencaoiss", "ISS", Tipo::Marca, 0, nullptr},
      {nullptr, "Contas a Pagar", Tipo::Grupo, 0, nullptr},
      {"boautpagto", "Gera Contas a Pagar", Tipo::Marca, 0, nullptr},
      {"bodtprrogacaosegunda", "Data prorrogação para segunda-feira quando for sábado ou domingo", Tipo::Marca, 1,
       nullptr},
      {"bodshistoriconf", "Preencher o histórico com NF+Fornecedor", Tipo::Marca, 1, nullptr},
      {"bocntcusto", "Usar Centro de Custo", Tipo::Marca, 0, nullptr},
      {"boplconta", "Usar Plano de Contas", Tipo::Marca, 0, nullptr},
      {nullptr, "Item", Tipo::Grupo, 0, nullptr},
      {"bodevolucao", "Controle de Devolução", Tipo::Marca, 0, nullptr},
      {"boordcompra", "Ordem Compra", Tipo::Marca, 0, nullptr},
      {"boordproducao", "Ordem de Produção", Tipo::Marca, 0, nullptr},
      {"boorcamento", "Orçamento", Tipo::Marca, 0, nullptr},
      {"boorcamentoobrigatorio", "Obrigatório", Tipo::Marca, 1, nullptr},
      {"bosaida", "Nota Fiscal", Tipo::Marca, 0, nullptr},
      {"bomarkup", "Markup", Tipo::Marca, 0, nullptr},
      {"bolote", "Lote", Tipo::Marca, 0, nullptr},
      {"bokm", "KM", Tipo::Marca, 0, nullptr},
      {"bofuncionario", "Funcionário", Tipo::Marca, 0, nullptr},
      {"bonaturezafrete", "Natureza Frete", Tipo::Marca, 0, nullptr},
      {"boinfadicional", "Informação Adicional", Tipo::Marca, 0, nullptr},
      {"boinfadicionaldevolucao", "Exportar para a nota fiscal de devolução", Tipo::Marca, 1, nullptr},
      {nullptr, "Item / Exibir", Tipo::Grupo, 0, nullptr},
      {"boexibirdesconto", "Desconto", Tipo::Marca, 0, nullptr},
      {"boexibircdorigem", "Origem", Tipo::Marca, 0, nullptr},
      {"boexibirbccalculocredito", "Exibir Código Base Cálculo Crédito", Tipo::Marca, 0, nullptr},
      {nullptr, "Item / Exibir / ICMS", Tipo::Grupo, 0, nullptr},
      {"boexibirsticms", "Exibir Situação Tributária", Tipo::Marca, 0, nullptr},
      {"boexibirrecuperaicms", "Recupera ICMS", Tipo::Marca, 0, nullptr},
      {nullptr, "Item / Exibir / IPI", Tipo::Grupo, 0, nullptr},
      {"boexibirstipi", "Exibir Situação Tributária do IPI", Tipo::Marca, 0, nullptr},
      {"boexibirrecuperaipi", "Recupera IPI", Tipo::Marca, 0, nullptr},
      {nullptr, "Item / Exibir / PIS", Tipo::Grupo, 0, nullptr},
      {"boexibiralpis", "Exibir Alíquota", Tipo::Marca, 0, nullptr},
      {"boexibirnustpis", "Exibir Situação Tributária", Tipo::Marca, 0, nullptr},
      {"boexibirvlpis", "Exibir Valor", Tipo::Marca, 0, nullptr},
      {"boexibirrecuperapis", "Exibir Recupera PIS", Tipo::Marca, 0, nullptr},
      {nullptr, "Item / Exibir / COFINS", Tipo::Grupo, 0, nullptr},
      {"boexibiralcofins", "Exibir Alíquota", Tipo::Marca, 0, nullptr},
      {"boexibirnustcofins", "Exibir Situação Tributária", Tipo::Marca, 0, nullptr},
      {"boexibirvlcofins", "Exibir Valor", Tipo::Marca, 0, nullptr},
      {"boexibirrecuperacofins", "Exibir Recupera COFINS", Tipo::Marca, 0, nullptr},
  };
  return l;
}

// A code box with the name it stands for beside it, read-only.
QWidget* comNome(QWidget* codigo, db::Dataset& ds, const char* nome, QWidget* pai) {
  auto* caixa = new QWidget(pai);
  auto* h = new QHBoxLayout(caixa);
  h->setContentsMargins(0, 0, 0, 0);
  // The name box is bound to a field of the same dataset, so it follows when a handler changes the
  // name.
  auto* n = new widgets::DbEdit(ds, nome, caixa);
  n->setObjectName(nome);
  n->setReadOnly(true);
  // Tab and mouse skip the name, which follows from the code and is not typed.
  n->setFocusPolicy(Qt::NoFocus);
  n->setProperty("tag", 98);
  // The code box stays narrow and the name, with stretch 1, takes the rest of the row. Adding the
  // code box to the layout also makes caixa its parent.
  codigo->setMaximumWidth(110);
  h->addWidget(codigo);
  h->addWidget(n, 1);
  return caixa;
}

}  // namespace

// Returns a reference to the pointer itself, so the constructor and destructor can assign through
// it.
Tfrmtpentrada*& Tfrmtpentrada::ativo() {
  static Tfrmtpentrada* f = nullptr;
  return f;
}

// The query joins the names of product, cost centre and account to the type's own columns, because
// the boxes beside the codes are bound to them. The joins are LEFT so that a type without a
// product, cost centre or account still returns its row. Each join also matches the company, since
// codes are looked up within a company.
Tfrmtpentrada::Tfrmtpentrada(QWidget* owner)
    : TipoFormWindow(
          owner, "frmtpentrada",
          {"tpentrada", "Tipo Compra",
           "SELECT T.*, P.NMPRODUTO, C.NMCNTCUSTO, PL.NMPLCONTA FROM TPENTRADA T "
           "LEFT JOIN PRODUTO P ON P.CDEMPRESA=T.CDEMPRESA AND P.CDPRODUTO=T.CDPRODUTO "
           "LEFT JOIN CNTCUSTO C ON C.CDEMPRESA=T.CDEMPRESA AND C.CDCNTCUSTO=T.CDCNTCUSTO "
           "LEFT JOIN PLCONTA PL ON PL.CDEMPRESA=T.CDEMPRESA AND PL.CDPLCONTA=T.CDPLCONTA "
           "WHERE T.CDEMPRESA=:CDEMPRESA AND T.CDTPENTRADA=:CDTPENTRADA",
           "nmtpentrada"}) {
  // cab holds the header that the rotular calls below place their boxes in, so it has to be made
  // first.
  const Cabecalho cab = criarTipo();
  db::Query& q = qry();
  QWidget* reduzido = campo(q, "nmreduzido", this);
  reduzido->setObjectName("edtnmreduzido");
  rotular(cab, "Nome Reduzido", reduzido, 1, 4);
  QWidget* pessoa = escolha(q, "tpforncliente", {{"F", "Fornecedor"}, {"C", "Cliente"}}, this, "cbxtpforncliente");
  rotular(cab, "Tipo de Pessoa", pessoa, 2, 0);
  QWidget* documento = nullptr;
  // Without the docfiscalicms table the number is typed in a plain box. Both variants are bound to
  // the same field and get the same object name below, so code that finds the box by name works
  // with either.
  if (tabelaExiste("docfiscalicms")) {
    db::Query& lista = persistence::dtmmain().RetornarDataSourceTabela("docfiscalicms");
    documento = new widgets::DbLookupCombo(q, "nudocfiscalicms", lista, "nudocfiscalicms", "nmdocfiscalicms", this);
  } else {
    documento = campo(q, "nudocfiscalicms", this);
  }
  documento->setObjectName("cbxnudocfiscalicms");
  rotular(cab, "Documento Fiscal ICMS", documento, 2, 2, 3);
  QWidget* produto = codigoBusca(q, "cdproduto", this, buscaTabela(q, "produto"));
  rotular(cab, "Produto", comNome(produto, q, "nmproduto", this), 3, 0, 5);
  // The cost centre and the account by level number, with their searches.
  auto nivel = [this, &q](const std::string& tabela) {
    auto* e = new widgets::DbButtonEdit(q, "nu" + tabela, this);
    e->setObjectName(QString::fromStdString("edtnu" + tabela));
    // The outer handler captures tabela by value because it runs on a later click, when the
    // parameter of nivel no longer exists.
    connect(e, &widgets::DbButtonEdit::searchRequested, this, [this, tabela] {
      ui::view::acao(this, [this, &tabela] {
        // A search writes its result into the dataset, so the button does nothing unless the
        // record is being edited.
        if (qry().editing()) ui::TRegistro::ButtonEdit(qry(), tabela, "nu" + tabela, false);
      });
    });
    return e;
  };
  widgets::DbButtonEdit* cntcusto = nivel("cntcusto");
  rotular(cab, "Centro de Custo", comNome(cntcusto, q, "nmcntcusto", this), 4, 0, 5);
  widgets::DbButtonEdit* plconta = nivel("plconta");
  rotular(cab, "Plano de Contas", comNome(plconta, q, "nmplconta", this), 5, 0, 5);
  // The casts give the braced list a single element type, without which the loop would not
  // compile.
  for (QWidget* w : {static_cast<QWidget*>(cab.edtcodigo), campoNome(), reduzido, pessoa, documento, produto,
                     static_cast<QWidget*>(cntcusto), static_cast<QWidget*>(plconta)})
    widgets::installFocusColors(w);

  // Sets the person type to "F", the Fornecedor choice of the box above.
  ligarTipo([](db::Dataset& ds) { ds.field("tpforncliente").setString("F"); });
  // The product, cost centre and account typed by code show their names, or are refused.
  q.onValidate("cdproduto", [this](db::Field& c) {
    // Zero counts as no product, the same as an empty box, and clears the name so that an old one
    // does not stay beside it.
    if (c.isNull() || c.asInt64() == 0) {
      qry().field("nmproduto").setNull();
      return;
    }
    // The lookup is limited to the session's company, so a code that exists only in another
    // company is refused. An empty answer is taken as no such product.
    const std::string nome = persistence::TGetSQL::getStr(
        "select nmproduto from produto where cdempresa=:e and cdproduto=:c", {{"e", session().cdempresa()}, {"c", c.asInt64()}});
    if (nome.empty())
      throw core::ValidationError("Código " + core::formatInt(c.asInt64()) + " inexistente na tabela Produto", "cdproduto");
    // Trailing blanks are cut before the name is shown.
    qry().field("nmproduto").setString(core::trimRight(nome));
  });
  q.onValidate("nucntcusto", [this](db::Field& c) {
    // A blank number clears the internal code along with the name; otherwise the record would keep
    // pointing to the cost centre just erased. Fields already null are left untouched.
    if (c.isNull() || core::trimBlanks(c.asString()).empty()) {
      for (const char* f : {"cdcntcusto", "nmcntcusto"})
        if (!qry().field(f).isNull()) qry().field(f).setNull();
      return;
    }
    ui::ValidarNucntcusto(qry(), "", true, true);
  });
  // Follows the cost centre's pattern: a blank number clears cdplconta and nmplconta, anything
  // else goes to the shared account check.
  q.onValidate("nuplconta", [this](db::Field& c) {
    if (c.isNull() || core::trimBlanks(c.asString()).empty()) {
      for (const char* f : {"cdplconta", "nmplconta"})
        if (!qry().field(f).isNull()) qry().field(f).setNull();
      return;
    }
    ui::ValidarNuplconta(c, qry(), 0, {}, true);
  });

  // The grid comes before the ocultar calls, which name rows of it by field. Both calls to
  // linhas() return the same vector, so rows and column settings are derived from one table.
  criarGradeTipo(linhas(), ui::view::colunasConfig(linhas()));
  alternarAoClicar();
  // What the company does not use stays out of sight (the values are kept).
  ocultar("boordproducao", empresa("boordproducao") != "S");
  // Anything but "S" in the company's setting hides the row, an empty setting included.
  ocultar("bocntcusto", empresa("bocntcusto") != "S");
  ocultar("boplconta", empresa("boplconta") != "S");

  ligarAcoes([this] { actSalvarExecute(); });
  // The window handles codes in 64 bits while the model takes 32, hence the cast on the way in.
  criarCopiar([](std::int64_t codigo) -> std::int64_t {
    return TModelTpEntrada::Copiar(static_cast<std::int32_t>(codigo));
  });
  concluirTipo(true);
  // The first window keeps the slot; one opened while it is alive does not replace it.
  if (!ativo()) ativo() = this;
}

Tfrmtpentrada::~Tfrmtpentrada() {
  // The test matters when a second window closes: it must not unregister the first.
  if (ativo() == this) ativo() = nullptr;
}

// The code box takes the focus after mostrarTipo has run, so the user starts there.
void Tfrmtpentrada::aoMostrar() {
  mostrarTipo();
  edtcodigo()->setFocus();
}

void Tfrmtpentrada::actSalvarExecute() {
  // The value being typed is posted first.
  grade().setFocus();
  // The checks are handed to salvarTipo as a callback and report a problem by throwing.
  salvarTipo([this] {
    // The short name is required here and not in Consistir, so code that calls Consistir alone is
    // not held to it. Null and blanks are both refused.
    const db::Field& reduzido = qry().field("nmreduzido");
    if (reduzido.isNull() || core::trimBlanks(reduzido.asString()).empty())
      throw core::ValidationError(core::replaceAll("%s é um campo obrigatório.", "%s", "nome reduzido"),
                                  "edtnmreduzido");
    // A temporary record is filled from the form's dataset, so Consistir judges the values on
    // screen rather than the stored row. The record is dropped afterwards and nothing is saved
    // through it.
    TTpEntrada t;
    t.Select(qry());
    t.Consistir();
  });
}

}  // namespace orvane::receipts::view
