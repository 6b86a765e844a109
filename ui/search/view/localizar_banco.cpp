#include "ui/search/view/localizar_banco.h"

#include <QComboBox>
#include <QLabel>

#include <utility>
#include <QLineEdit>

#include "persistence/sessioncontext.h"
#include "platform/widgets/column.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;
using persistence::session;

namespace {

widgets::Column colunaBanco(const char* campo, const char* caption, bool dinheiro = false,
                            widgets::Summary rodape = widgets::Summary::None) {
  widgets::Column c;
  c.field = campo;
  c.caption = caption;
  if (dinheiro) c.mask = "R$ ,0.00;-R$ ,0.00";
  c.footer = rodape;
  return c;
}
std::string textoBanco(QWidget* w, const char* nome) {
  auto* e = w->findChild<QLineEdit*>(nome);
  return e ? e->text().toStdString() : std::string();
}

}  // namespace

// ---------------------------------------------------------------- bank moves

TfrmLocalizarMovBancario::TfrmLocalizarMovBancario(QWidget* parent)
    : TfrmLocalizarMovBancario(std::make_unique<TLocalizarMovBancario>(session().confire()), parent) {}

TfrmLocalizarMovBancario::TfrmLocalizarMovBancario(std::unique_ptr<TLocalizarMovBancario> m, QWidget* parent)
    : TfrmLocalizarBase(*m, QString::fromUtf8("Localizar Movimento Bancário"), parent), modelo_(std::move(m)) {
  setObjectName("frmLocalizarMovBancario");
  AdicionarFaixaValor(QStringLiteral("Valor"), "vllancamento");
  AdicionarPeriodo(QString::fromUtf8("Dt. Emissão"), "dtemissao");
  AdicionarTexto(QString::fromUtf8("Histórico"), "edtdshistorico");
  AdicionarTexto(QString::fromUtf8("Observação"), "edtdsobservacao");
  AdicionarLookup(QString::fromUtf8("Movimentação"), "cdmovimentacao", "nmmovimentacao", {}, {}, true);
  AdicionarCodigo(QStringLiteral("Cliente"), "cliente");
  AdicionarCodigo(QStringLiteral("Fornecedor"), "fornecedor");
  AdicionarLookup(QStringLiteral("Conta Corrente"), "cdconta", "nmconta", {}, {}, true);
  AdicionarTexto(QStringLiteral("Cheque"), "edtnumovbancario");
  AdicionarTexto(QString::fromUtf8("Código"), "edtcdmovbancario");
  origem_ = new QComboBox(this);
  origem_->setObjectName("cbxorigem");
  origem_->addItems({QStringLiteral("Contas a Pagar"), QStringLiteral("Contas a Receber"),
                     QString::fromUtf8("Movimento Bancário")});
  origem_->setCurrentIndex(2);
  natureza_ = new QComboBox(this);
  natureza_->setObjectName("cbxnatureza");
  natureza_->addItems({QString(), QStringLiteral("CREDITO"), QStringLiteral("DEBITO")});
  ObservarControle(origem_);
  ObservarControle(natureza_);
  for (auto [texto, combo] : {std::pair{"Origem Pl Contas e Cnt Custo", origem_}, std::pair{"Natureza", natureza_}}) {
    const int linha = painelCriterios()->rowCount();
    auto* rotulo = new QLabel(QString::fromUtf8(texto), this);
    rotulo->setBuddy(combo);
    painelCriterios()->addWidget(rotulo, linha, 0);
    painelCriterios()->addWidget(combo, linha, 1);
  }
  DefinirColunas({colunaBanco("CDMOVBANCARIO", "Código", false, widgets::Summary::Count),
                  colunaBanco("NUAUTPAGTO", "Contas a Pagar"), colunaBanco("NUDUPLICATA", "Contas a Receber"),
                  colunaBanco("DTEMISSAO", "Emissão"),
                  colunaBanco("VLLANCAMENTO", "Valor", true, widgets::Summary::Sum),
                  colunaBanco("NUMOVBANCARIO", "Cheque"), colunaBanco("BOCONCILIADO", "Conc"),
                  colunaBanco("DSHISTORICO", "Histórico"), colunaBanco("NMMOVIMENTACAO", "Movimentação"),
                  colunaBanco("NMCONTA", "Conta"), colunaBanco("CDCLIENTE", "Cd Cliente"),
                  colunaBanco("NMCLIENTE", "Nm Cliente"), colunaBanco("CDFORNECEDOR", "Cd Fornecedor"),
                  colunaBanco("NMFORNECEDOR", "Nm Fornecedor"), colunaBanco("NMCONTADESTINO", "Conta Destino")});
}

TfrmLocalizarMovBancario::~TfrmLocalizarMovBancario() = default;

void TfrmLocalizarMovBancario::LerCriterios() {
  auto& t = modelo_->textos;
  t.origem = static_cast<TLocalizarMovBancario::Origem>(origem_->currentIndex());
  t.dshistorico = textoBanco(this, "edtdshistorico");
  t.dsobservacao = textoBanco(this, "edtdsobservacao");
  t.cdcliente = textoBanco(this, "edtcdcliente");
  t.cdfornecedor = textoBanco(this, "edtcdfornecedor");
  t.numovbancario = textoBanco(this, "edtnumovbancario");
  t.cdmovbancario = textoBanco(this, "edtcdmovbancario");
  t.natureza = natureza_->currentText().toStdString();
}

// ---------------------------------------------------------------- cheques

TfrmLocalizarCheque::TfrmLocalizarCheque(QWidget* parent)
    : TfrmLocalizarCheque(std::make_unique<TLocalizarCheque>(session().confire()), parent) {}

TfrmLocalizarCheque::TfrmLocalizarCheque(std::unique_ptr<TLocalizarCheque> m, QWidget* parent)
    : TfrmLocalizarBase(*m, QStringLiteral("Localizar Cheque"), parent), modelo_(std::move(m)) {
  setObjectName("frmLocalizarCheque");
  AdicionarTexto(QStringLiteral("Cheque"), "edtnucheque");
  AdicionarTexto(QStringLiteral("C/C"), "edtnucontacorrente");
  AdicionarTexto(QString::fromUtf8("Agência"), "edtnuagencia");
  AdicionarTexto(QStringLiteral("CPF/CNPJ"), "edtnucpfcnpj");
  AdicionarTexto(QStringLiteral("Emitente"), "edtnmemitente");
  AdicionarLookup(QStringLiteral("Banco"), "cdbanco", "nmbanco");
  AdicionarLookup(QStringLiteral("Status"), "cdstcheque", "nmstcheque", {}, {}, true);
  AdicionarCodigo(QStringLiteral("Cliente"), "cliente");
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao");
  AdicionarPeriodo(QString::fromUtf8("Prorrogação"), "dtprorrogacao");
  AdicionarPeriodo(QStringLiteral("Entrada"), "dtentrada");
  AdicionarPeriodo(QStringLiteral("Vencimento"), "dtvencimento");
  AdicionarFaixaValor(QStringLiteral("Valor"), "vlcheque");
  AdicionarFaixaValor(QStringLiteral("Saldo"), "vlsaldo");
  DefinirColunas({colunaBanco("CDCHEQUE", "Código"), colunaBanco("NUCHEQUE", "Número"),
                  colunaBanco("NMCLIENTE", "Cliente"), colunaBanco("DTEMISSAO", "Emissão"),
                  colunaBanco("DTENTRADA", "Entrada"), colunaBanco("DTPRORROGACAO", "Prorrogação"),
                  colunaBanco("DTVENCIMENTO", "Vencimento"),
                  colunaBanco("VLCHEQUE", "Valor", true, widgets::Summary::Sum), colunaBanco("NMBANCO", "Banco"),
                  colunaBanco("NUAGENCIA", "Agência"), colunaBanco("NUCONTACORRENTE", "Conta Corrente"),
                  colunaBanco("NMSTCHEQUE", "Status")});
}

TfrmLocalizarCheque::~TfrmLocalizarCheque() = default;

void TfrmLocalizarCheque::LerCriterios() {
  auto& t = modelo_->textos;
  t.nucheque = textoBanco(this, "edtnucheque");
  t.nucontacorrente = textoBanco(this, "edtnucontacorrente");
  t.nuagencia = textoBanco(this, "edtnuagencia");
  t.nucpfcnpj = textoBanco(this, "edtnucpfcnpj");
  t.nmemitente = textoBanco(this, "edtnmemitente");
  t.cdcliente = textoBanco(this, "edtcdcliente");
}

// ---------------------------------------------------------------- collections

Tfrmlocalizarcobranca::Tfrmlocalizarcobranca(QWidget* parent)
    : Tfrmlocalizarcobranca(std::make_unique<TLocalizarCobranca>(session().confire()), parent) {}

Tfrmlocalizarcobranca::Tfrmlocalizarcobranca(std::unique_ptr<TLocalizarCobranca> m, QWidget* parent)
    : TfrmLocalizarBase(*m, QString::fromUtf8("Localizar Cobrança Bancária"), parent), modelo_(std::move(m)) {
  setObjectName("frmlocalizarcobranca");
  AdicionarLookup(QStringLiteral("Boleto"), "cdsetboleto", "nmsetboleto");
  AdicionarTexto(QStringLiteral("Contas a Receber"), "edtnuduplicata");
  AdicionarPeriodo(QString::fromUtf8("Data Emissão"), "dtemissao");
  AdicionarTexto(QString::fromUtf8("Nº Remessa"), "edtnuremessa");
  DefinirColunas({colunaBanco("CDCOBRANCA", "Código"), colunaBanco("DTEMISSAO", "Emissão"),
                  colunaBanco("NUREMESSA", "Remessa"), colunaBanco("NMSETBOLETO", "Boleto")});
}

Tfrmlocalizarcobranca::~Tfrmlocalizarcobranca() = default;

void Tfrmlocalizarcobranca::LerCriterios() {
  modelo_->textos.nuduplicata = textoBanco(this, "edtnuduplicata");
  modelo_->textos.nuremessa = textoBanco(this, "edtnuremessa");
}

// ---------------------------------------------------------------- stock moves

TfrmLocalizarMovto::TfrmLocalizarMovto(QWidget* parent)
    : TfrmLocalizarMovto(std::make_unique<TLocalizarMovto>(session().confire()), parent) {}

TfrmLocalizarMovto::TfrmLocalizarMovto(std::unique_ptr<TLocalizarMovto> m, QWidget* parent)
    : TfrmLocalizarBase(*m, QString::fromUtf8("Localizar Movimentação"), parent), modelo_(std::move(m)) {
  setObjectName("frmLocalizarMovto");
  AdicionarLookup(QStringLiteral("Tipo"), "cdtpmovto", "nmtpmovto", {}, {}, true);
  AdicionarCodigo(QStringLiteral("Produto"), "produto");
  AdicionarLookup(QStringLiteral("Centro Custo"), "cdcntcusto", "nmcntcusto2");
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao");
  const bool s = TLocalizarMovto::SubProduto();
  auto oculta = [s](widgets::Column c) {
    c.visible = s;
    return c;
  };
  widgets::Column tipo = colunaBanco("TPMOVTO", "");
  tipo.visible = false;
  DefinirColunas({colunaBanco("CDMOVTO", "Código"), colunaBanco("DTEMISSAO", "Emissão"), colunaBanco("NMTPMOVTO", "Tipo"),
                  colunaBanco("QTITEM", "Quantidade", false, widgets::Summary::Sum),
                  colunaBanco("VLTOTAL", "Valor", true, widgets::Summary::Sum),
                  oculta(colunaBanco("NUSAIDA", "Nota Fiscal")), oculta(colunaBanco("CDPRODUTO", "Cod Produto")),
                  oculta(colunaBanco("NMPRODUTO", "Nome Produto")), tipo});
}

TfrmLocalizarMovto::~TfrmLocalizarMovto() = default;

void TfrmLocalizarMovto::LerCriterios() { modelo_->textos.cdproduto = textoBanco(this, "edtcdproduto"); }

// ---------------------------------------------------------------- entry routines

std::int64_t LocalizarMovbancario() { return TfrmLocalizarBase::Instancia<TfrmLocalizarMovBancario>().Executar(); }
std::int64_t LocalizarCheque() { return TfrmLocalizarBase::Instancia<TfrmLocalizarCheque>().Executar(); }
std::int64_t LocalizarCobranca() { return TfrmLocalizarBase::Instancia<Tfrmlocalizarcobranca>().Executar(); }
std::int64_t LocalizarMovto() { return TfrmLocalizarBase::Instancia<TfrmLocalizarMovto>().Executar(); }

void registrarPesquisasBanco() {
  registrarPesquisaTabela("movbancario", [] { return LocalizarMovbancario(); });
  registrarPesquisaTabela("cheque", [] { return LocalizarCheque(); });
  registrarPesquisaTabela("cobranca", [] { return LocalizarCobranca(); });
  registrarPesquisaTabela("movto", [] { return LocalizarMovto(); });
}

}  // namespace orvane::ui::view
