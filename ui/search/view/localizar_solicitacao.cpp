/*
 * Runs the purchase request search and hands callers either one request code or, in item picking,
 * the codes of several items as well. The criteria typed in the dialog are copied into the model,
 * which holds the query, the items and the chosen list. Drops made in the item selector come back
 * to this dialog, which has the model add the request or item to that list. The free routines at
 * the end both reach the dialog through Instancia, so a chosen list kept after a cancel is still
 * there at the next call.
 */
#include "ui/search/view/localizar_solicitacao.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "session/classe/sessao.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/seletor_itens.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

// With `soma` the column gets a Sum in its footer; without it the footer setting stays at the
// default of widgets::Column.
widgets::Column colunaSolicitacao(const char* campo, const char* titulo, bool soma = false) {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  if (soma) c.footer = widgets::Summary::Sum;
  return c;
}

// The chosen items sit under the bands of the request, the product and the quantity.
widgets::Column naBanda(widgets::Column c, const char* banda) {
  c.band = banda;
  return c;
}

}  // namespace

TfrmLocalizarSolicitacao::TfrmLocalizarSolicitacao(QWidget* parent)
    : TfrmLocalizarSolicitacao(std::make_unique<TLocalizarSolicitacao>(persistence::session().confire()), parent) {}

// The base is constructed before modelo_, so it takes its reference while the parameter still owns
// the model. The later move passes on ownership only: the object stays at the same address and the
// base's reference remains valid.
TfrmLocalizarSolicitacao::TfrmLocalizarSolicitacao(std::unique_ptr<TLocalizarSolicitacao> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar Solicitação de Compra"), parent),
      modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarSolicitacao");
  ckballrecords()->hide();
  QLineEdit* codigo = AdicionarTexto(QString::fromUtf8("Cód Solic."), "edtcdsolicitacao");
  // Only digits can be typed, and the pattern also accepts an empty text, which leaves the code
  // out.
  codigo->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), codigo));
  AdicionarLookup("Tipo", "cdtpsolicitacao", "nmtpsolicitacao", {}, {}, true);
  AdicionarLookup("Status", "cdstsolicitacao", "nmstsolicitacao");
  AdicionarLookup(QString::fromUtf8("Aplicação"), "cdtpaplicacao", "nmtpaplicacao", {}, {}, true);
  AdicionarCodigo("Produto", "produto");
  AdicionarCodigo("Solicitante", "funcionario");
  AdicionarCodigoConferido("Ord Prod", "ordproducao", "Ordem Produção");
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao");
  AdicionarPeriodo("Prevista", "dtprevista");
  AdicionarPeriodo("Prevista Item", "dtprevistaitem");
  DefinirColunas({colunaSolicitacao("CDSOLICITACAO", "Código"), colunaSolicitacao("DTEMISSAO", "Emissão"),
                  colunaSolicitacao("DTPREVISTA", "Prevista"), colunaSolicitacao("NMSTSOLICITACAO", "Status"),
                  colunaSolicitacao("NMTPSOLICITACAO", "Tipo"), colunaSolicitacao("NMTPAPLICACAO", "Aplicação"),
                  colunaSolicitacao("NMFUNCIONARIO", "Solicitante")});
  grd()->setMultiSelect(false);
  // The selector works on the model's own items and chosen list. Its two callbacks lead back to
  // the Soltar methods, so what is dropped goes through the model and not straight into a grid.
  seletor_ = new SeletorItens(
      *this, modelo_->itens(), modelo_->escolhidos().dataset(),
      {colunaSolicitacao("cddigitado", "Cód Produto"), colunaSolicitacao("nmproduto", "Nome Produto"),
       colunaSolicitacao("qtitem", "Quantidade", true)},
      {naBanda(colunaSolicitacao("cdsolicitacao", "Código"), "Solicitação de Compras"),
       naBanda(colunaSolicitacao("dtemissao", "Emissão"), "Solicitação de Compras"),
       naBanda(colunaSolicitacao("cddigitado", "Código"), "Produto"),
       naBanda(colunaSolicitacao("nmproduto", "Nome"), "Produto"),
       naBanda(colunaSolicitacao("qtitem", "", true), "Quantidade")},
      {QString::fromUtf8("Requisição"), QString::fromUtf8("Requisição+Itens"), "actpadrao", "actpadraoitens"},
      [this] { SoltarSolicitacao(); }, [this] { SoltarItem(); });
  // The quantity column has a Sum, which can be seen only while the grid's footer is shown.
  seletor_->gradeItens()->setFooterVisible(true);
}

TfrmLocalizarSolicitacao::~TfrmLocalizarSolicitacao() = default;

// The fields are found by object name, so a name changed in the constructor must be changed here
// too. A field that is not found reads as an empty string, just like a blank one, and raises no
// error.
void TfrmLocalizarSolicitacao::LerCriterios() {
  auto texto = [this](const char* nome) {
    const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e ? e->text().trimmed().toStdString() : std::string();
  };
  modelo_->cdsolicitacao = texto("edtcdsolicitacao");
  modelo_->cdproduto = texto("edtcdproduto");
  modelo_->cdfuncionario = texto("edtcdfuncionario");
  modelo_->cdordproducao = texto("edtcdordproducao");
}

// A search already open is run again after the switch, so that its items are loaded for the view
// now shown; with no open query nothing is searched.
void TfrmLocalizarSolicitacao::SelecionarItens() {
  seletor_->Selecionar();
  if (modelo_->query().active()) btnFindClick();
}

// Adds the request on the query's current row. A drop with no search open or with an empty result
// does nothing, as there is no row to read the code from.
void TfrmLocalizarSolicitacao::SoltarSolicitacao() {
  db::Query& q = modelo_->query();
  if (!q.active() || q.isEmpty()) return;
  modelo_->AdicionarSolicitacao(q.field("cdsolicitacao").asInt64());
}

// With the items shown, each search fills them too.
void TfrmLocalizarSolicitacao::Localizado() {
  if (seletor_->mostrandoItens()) modelo_->LocalizarItens();
}

void TfrmLocalizarSolicitacao::SoltarItem() { modelo_->AdicionarItemAtual(); }

std::int64_t TfrmLocalizarSolicitacao::LocalizarSolicitacao() { return Executar(); }

std::int64_t TfrmLocalizarSolicitacao::LocalizarSolicitacao(std::vector<std::int64_t>& itens) {
  // The list is emptied when it is handed over; a cancelled choice is offered again.
  SelecionarItens();
  // A result of 0 means cancelled: `itens` and the chosen list are then both left untouched.
  const std::int64_t cd = Executar();
  if (cd != 0) {
    const auto v = modelo_->escolhidos().Codigos();
    // The codes go after whatever the caller already had: with 5 in `itens` and 8 and 9 chosen, it
    // ends as 5, 8, 9. They must be read before Limpar empties the list.
    itens.insert(itens.end(), v.begin(), v.end());
    modelo_->escolhidos().Limpar();
  }
  return cd;
}

std::int64_t LocalizarSolicitacao() {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarSolicitacao>().LocalizarSolicitacao();
}

std::int64_t LocalizarItensSolicitacao(std::vector<std::int64_t>& itens) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarSolicitacao>().LocalizarSolicitacao(itens);
}

// Searches on the "solicitacao" table made through the registry open this dialog in its
// single-request form and receive its code, 0 when cancelled.
void registrarPesquisaSolicitacao() {
  registrarPesquisaTabela("solicitacao", [] { return LocalizarSolicitacao(); });
}

}  // namespace orvane::ui::view
