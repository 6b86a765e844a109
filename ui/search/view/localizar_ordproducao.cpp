#include "ui/search/view/localizar_ordproducao.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "persistence/sessioncontext.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_cliente_p.h"

namespace orvane::ui::view {

using localizar_pessoa::coluna;

TfrmLocalizarOrdProducao::TfrmLocalizarOrdProducao(QWidget* parent)
    : TfrmLocalizarOrdProducao(std::make_unique<TLocalizarOrdProducao>(persistence::session().confire()), parent) {}

TfrmLocalizarOrdProducao::TfrmLocalizarOrdProducao(std::unique_ptr<TLocalizarOrdProducao> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar Ordem Producao"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarOrdProducao");
  ckballrecords()->setVisible(TLocalizarBase::MostrarTodosRegistros());
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao");
  AdicionarPeriodo(QString::fromUtf8("Previsão"), "dtprventrega");
  AdicionarPeriodo("Entrega", "dtentrega");
  AdicionarPeriodo("Nec Mat Prim", "dtmatprima");
  AdicionarFaixaValor("Qtd", "qtitem", {}, {}, " ,0.00;- ,0.00");
  AdicionarCodigo("Produto", "produto");
  AdicionarLookup("Tipo Grade", "cdtpgradevalor", "nmtpgradevalor", {}, {}, true);
  AdicionarLookup("Status", "cdstordproducao", "nmstordproducao", {}, {}, true);
  AdicionarLookup("Tipo", "cdtpordproducao", "nmtpordproducao", {}, {}, true);
  AdicionarLookup("Recurso", "cdtpequipamento", "nmtpequipamento", {}, {}, true);
  AdicionarTexto(QString::fromUtf8("Fórmula"), "edtdsformula");
  AdicionarTexto("Desenho", "edtdsdesenho");
  AdicionarTexto("Tag", "edtdstag");
  // The sales side, through the order's sales-order item.
  QWidget* cliente = AdicionarCodigo("Cliente", "cliente");
  QWidget* orcamento = AdicionarTexto(QString::fromUtf8("Orçamento"), "edtcdorcamento");
  edtnupedido_ = AdicionarTexto("Pedido", "edtnupedido");
  QWidget* compra = AdicionarTexto("Ord Compra", "edtnucotacao");
  QWidget* item = AdicionarTexto(QString::fromUtf8("Ítem"), "edtnuitem");
  const bool vendas = TLocalizarOrdProducao::TiposDePedido();
  QWidget* const vendasW[] = {cliente, orcamento, edtnupedido_, compra, item};
  for (QWidget* w : vendasW) w->setVisible(vendas);
  for (QLabel* l : findChildren<QLabel*>())
    for (const QWidget* w : vendasW)
      if (l->buddy() == w || l->objectName() == "lblnmcliente") l->setVisible(vendas);
  std::vector<platform::widgets::Column> colunas = {
      coluna("CDORDPRODUCAO", "Código"), coluna("DTEMISSAO", "Emissão"), coluna("CDDIGITADO", "Cód Produto"),
      coluna("NMPRODUTO", "Nome Produto"), coluna("QTITEM", "Quantidade")};
  if (vendas) colunas.push_back(coluna("NMCLIENTE", "Cliente"));
  for (auto c : {coluna("NMSTORDPRODUCAO", "Status"), coluna("NMTPGRADEVALOR", "Tipo de Grade"),
                 coluna("DSFORMULA", "Fórmula")})
    colunas.push_back(c);
  DefinirColunas(std::move(colunas));
  ColorirPorNucor();
  SalvarLayouts("frmLocalizarOrdProducao");
}

TfrmLocalizarOrdProducao::~TfrmLocalizarOrdProducao() = default;

QString TfrmLocalizarOrdProducao::texto(const char* nome) const {
  const auto* e = findChild<QLineEdit*>(nome);
  return e ? e->text() : QString();
}

void TfrmLocalizarOrdProducao::LerCriterios() {
  auto maiusculas = [this](const char* nome) { return texto(nome).toUpper().toStdString(); };
  TLocalizarOrdProducao::Textos& t = modelo_->textos;
  t.cdproduto = texto("edtcdproduto").toStdString();
  t.cdcliente = texto("edtcdcliente").toStdString();
  t.cdorcamento = maiusculas("edtcdorcamento");
  t.nupedido = maiusculas("edtnupedido");
  t.dsformula = maiusculas("edtdsformula");
  t.dsdesenho = maiusculas("edtdsdesenho");
  t.dstag = maiusculas("edtdstag");
  t.nucotacao = maiusculas("edtnucotacao");
  t.nuitem = maiusculas("edtnuitem");
}

std::int64_t TfrmLocalizarOrdProducao::Localizar(const std::string& nupedido) {
  if (!nupedido.empty()) edtnupedido_->setText(QString::fromStdString(nupedido));
  edtnupedido_->setEnabled(nupedido.empty());
  return Executar();
}

std::int64_t LocalizarOrdProducao(const std::string& nupedido) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarOrdProducao>().Localizar(nupedido);
}

void registrarPesquisaOrdProducao() {
  registrarPesquisaTabela("ordproducao", [] { return LocalizarOrdProducao(""); });
}

}  // namespace orvane::ui::view
