#include "ui/search/view/localizar_autpagto.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;
using Impressao = TLocalizarAutpagto::Impressao;

namespace {

widgets::Column colunaAp(const char* campo, const char* caption, bool soma = false, bool visivel = true) {
  widgets::Column c;
  c.field = campo;
  c.caption = caption;
  c.visible = visivel;
  if (soma) {
    c.mask = "R$ ,0.00;-R$ ,0.00";
    c.footer = widgets::Summary::Sum;
  }
  return c;
}
std::int64_t inteiroAp(const db::Dataset& d, const char* c) { return db::campoVazio(d, c) ? 0 : d.field(c).asInt64(); }
void semAcaoAp() { throw core::ValidationError("Esta ação ainda não está disponível."); }

}  // namespace

TfrmLocalizarAutPagto::TfrmLocalizarAutPagto(QWidget* parent)
    : TfrmLocalizarAutPagto(std::make_unique<TLocalizarAutpagto>(session().confire()), parent) {}

TfrmLocalizarAutPagto::TfrmLocalizarAutPagto(std::unique_ptr<TLocalizarAutpagto> m, QWidget* parent)
    : TfrmLocalizarBase(*m, QStringLiteral("Localizar Contas a Pagar"), parent), modelo_(std::move(m)) {
  setObjectName("frmLocalizarAutPagto");
  AdicionarCodigo(QStringLiteral("Fornecedor"), "fornecedor");
  ckbsaldoaberto_ = new QCheckBox(QStringLiteral("Saldo em aberto"), this);
  ckbsaldoaberto_->setObjectName("ckbsaldoaberto");
  ckbquitadoparcial_ = new QCheckBox(QStringLiteral("Quitado+Parcial"), this);
  ckbquitadoparcial_->setObjectName("ckbquitadoparcial");
  // Beside the supplier, on the first row of the panel.
  painelCriterios()->addWidget(ckbsaldoaberto_, 0, 3);
  painelCriterios()->addWidget(ckbquitadoparcial_, 0, 4);
  ObservarControle(ckbsaldoaberto_);
  ObservarControle(ckbquitadoparcial_);
  AdicionarLookup(QString::fromUtf8("Tp Cobrança"), "cdtpcobranca", "nmtpcobranca", {}, "tpcobranca");
  AdicionarLookup(QStringLiteral("Tp Pagto"), "cdtpag", "nmtpag", {}, "tpag");
  AdicionarLookup(QStringLiteral("Tipo Compra"), "cdtpentrada", "nmtpentrada", {}, "tpentrada");
  AdicionarLookup(QStringLiteral("Status"), "cdstautpagto", "nmstautpagto", {}, "status");
  AdicionarTexto(QString::fromUtf8("Histórico"), "edtdshistorico");
  AdicionarTexto(QString::fromUtf8("Observação"), "edtdsobservacao");
  AdicionarTexto(QStringLiteral("Documento"), "edtnuautpagto");
  AdicionarTexto(QStringLiteral("Compra"), "edtnuentrada");
  AdicionarTexto(QStringLiteral("Cond. Pagto"), "edtcdcondpagto");
  AdicionarPeriodo(QStringLiteral("Entrada"), "dtentrada");
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao");
  AdicionarPeriodo(QStringLiteral("Vencimento"), "dtvencimento");
  AdicionarPeriodo(QString::fromUtf8("Prorrogação"), "dtprorrogacao");
  AdicionarPeriodo(QStringLiteral("Baixa"), "dtbaixa");
  AdicionarFaixaValor(QStringLiteral("Valor"), "vlautpagto");
  AdicionarTexto(QStringLiteral("Centro Custo"), "edtnucntcusto");
  AdicionarTexto(QStringLiteral("Plano Conta"), "edtnuplconta");
  AdicionarEmpresas();
  // PIS and COFINS: rate, base and value ranges and the tax situation.
  const bool f100 = TLocalizarAutpagto::TemF100(session().cdempresa());
  auto tributo = [this](const char* titulo, const char* sufixo, const char* tabela, QGroupBox*& caixa) {
    caixa = new QGroupBox(QString::fromLatin1(titulo), this);
    caixa->setObjectName(QString::fromLatin1("gbx") + QString::fromLatin1(sufixo));
    auto* g = new QGridLayout(caixa);
    const std::string s = sufixo;
    AdicionarFaixaValor(QStringLiteral("Aliquota"), "al" + s, {g, 0, 0}, {}, " ,0.00;- ,0.00");
    AdicionarFaixaValor(QStringLiteral("Base"), "vlbase" + s, {g, 1, 0});
    AdicionarFaixaValor(QStringLiteral("Valor"), "vl" + s, {g, 2, 0});
    auto* st = new QComboBox(caixa);
    st->setObjectName(QString::fromLatin1("cbxnust") + QString::fromLatin1(sufixo));
    st->addItem(QString(), QString());
    ui::view::acao(this, [&] {
      db::Query q(session().confire());
      q.setSql(std::string("select nust") + sufixo + ", nmst" + sufixo + " from " + tabela + " order by nust" + sufixo);
      q.open();
      for (q.first(); !q.eof(); q.next()) {
        const QString cd = QString::fromStdString(core::trimRight(q.field(0).asString()));
        st->addItem(cd + QStringLiteral(" - ") + QString::fromStdString(core::trimRight(q.field(1).asString())), cd);
      }
    });
    g->addWidget(new QLabel(QString::fromUtf8("Situação Tributária"), caixa), 3, 0);
    g->addWidget(st, 3, 1, 1, 3);
    ObservarControle(st);
    painelCriterios()->addWidget(caixa, painelCriterios()->rowCount(), 0, 1, 5);
    return st;
  };
  cbxnustpis_ = tributo("PIS", "pis", "stpis", gbxpis_);
  cbxnustcofins_ = tributo("COFINS", "cofins", "stcofins", gbxcofins_);
  gbxpis_->setVisible(f100);
  gbxcofins_->setVisible(f100);
  DefinirColunas({colunaAp("NUAUTPAGTO", "Documento"), colunaAp("NUENTRADA", "Compra"),
                  colunaAp("NMCONTA", "Conta da Baixa"), colunaAp("DTEMISSAO", "Emissão"),
                  colunaAp("DTENTRADA", "Entrada"), colunaAp("DTVENCIMENTO", "Vencimento"),
                  colunaAp("DTPRORROGACAO", "Prorrogação"), colunaAp("DTBAIXA", "Baixa"),
                  colunaAp("CDFORNECEDOR", "Cód Fornecedor"), colunaAp("NMFORNECEDOR", "Fornecedor"),
                  colunaAp("NUCNPJCPF", "CNPJ/CPF"), colunaAp("DSHISTORICO", "Histórico"),
                  colunaAp("NMTPAG", "Tipo Pagto"), colunaAp("NMTPCOBRANCA", "Tipo Cobrança"),
                  colunaAp("NMCONDPAGTO", "Cond Pagto"), colunaAp("VLAUTPAGTO", "Valor Original", true),
                  colunaAp("VLSALDO", "Saldo", true), colunaAp("VLJUROS", "Juros", true),
                  colunaAp("VLMULTA", "Multa", true), colunaAp("VLDESCONTO", "Desconto", true),
                  colunaAp("VLBAIXA", "Baixa", true), colunaAp("VLRECEBIDO", "Pago", true),
                  colunaAp("NMSTAUTPAGTO", "Status"), colunaAp("NMPLCONTA", "Plano Contas"),
                  colunaAp("PRMORADIARIA", "Mora Diária"), colunaAp("NMTPENTRADA", "Tipo Compra"),
                  colunaAp("NMCNTCUSTO", "Centro Custo"), colunaAp("NMUSUARIO", "Aprovado pagamento por"),
                  colunaAp("TSAPROVACAO", "Aprovado em"), colunaAp("DSOBSERVACAO", "Observação"),
                  colunaAp("NUSTPIS", "ST PIS", false, f100), colunaAp("VLBASEPIS", "Base PIS", true, f100),
                  colunaAp("ALPIS", "% PIS", false, f100), colunaAp("VLPIS", "PIS", true, f100),
                  colunaAp("NUSTCOFINS", "ST COFINS", false, f100),
                  colunaAp("VLBASECOFINS", "Base COFINS", true, f100), colunaAp("ALCOFINS", "% COFINS", false, f100),
                  colunaAp("VLCOFINS", "COFINS", true, f100)});
  grd()->setFooterVisible(true);
  grd()->setMultiSelect(true);
  ColorirPorNucor();
  SalvarLayouts("frmLocalizarAutPagto");

  QToolBar* tb = findChild<QToolBar*>("bar");
  QMenu* menu = AdicionarMenu("mnuimprimir", QStringLiteral("Imprimir"));
  auto entrada = [this, menu](const char* nome, const char* texto, Impressao tipo) {
    AdicionarEntrada(menu, nome, QString::fromUtf8(texto), [this, tipo] { imprimir(tipo); });
  };
  entrada("actmatricial", "Matricial", Impressao::Matricial);
  entrada("actrecibo", "542 - Recibo", Impressao::Recibo);
  entrada("actautorizacao", "500 - Autorização Pagamento", Impressao::Autorizacao);
  auto botao = [this, tb](const char* nome, const char* texto, void (TfrmLocalizarAutPagto::*f)()) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(nome);
    connect(a, &QAction::triggered, this, [this, f] { acao(this, [this, f] { (this->*f)(); }); });
    if (tb) tb->addAction(a);
    addAction(a);
  };
  botao("actbaixa", "Baixa", &TfrmLocalizarAutPagto::actBaixaExecute);
  QMenu* alterar = AdicionarMenu("mnualterar", QStringLiteral("Alterar"));
  int tipo = 0;
  for (auto [nome, texto] : {std::pair{"actalterarvencimento", "Data vencimento e prorrogação"},
                             {"actalteraremissao", "Data emissão e entrada"},
                             {"actemissaovencimento", "Data emissão igual a data vencimento"}}) {
    AdicionarEntrada(alterar, nome, QString::fromUtf8(texto), [this, tipo] { alterarDatas(tipo); });
    ++tipo;
  }
  AdicionarEntrada(alterar, "actalterarplconta", QStringLiteral("Plano de Contas"),
                   [this] { actAlterarPlcontaExecute(); });
  botao("actexcluir", "Excluir", &TfrmLocalizarAutPagto::actExcluirExecute);
}

TfrmLocalizarAutPagto::~TfrmLocalizarAutPagto() = default;

void TfrmLocalizarAutPagto::LerCriterios() {
  auto texto = [this](const char* nome) {
    const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e ? e->text().trimmed().toUpper().toStdString() : std::string();
  };
  auto& t = modelo_->textos;
  t.saldoAberto = ckbsaldoaberto_->isChecked();
  t.quitadoParcial = ckbquitadoparcial_->isChecked();
  t.cdfornecedor = texto("edtcdfornecedor");
  t.dshistorico = texto("edtdshistorico");
  t.dsobservacao = texto("edtdsobservacao");
  t.nuautpagto = texto("edtnuautpagto");
  t.nuentrada = texto("edtnuentrada");
  t.cdcondpagto = texto("edtcdcondpagto");
  t.nucntcusto = texto("edtnucntcusto");
  t.nuplconta = texto("edtnuplconta");
  // Criteria the company is not offered stay empty.
  t.nustpis = gbxpis_->isVisibleTo(this) ? cbxnustpis_->currentData().toString().toStdString() : std::string();
  t.nustcofins = gbxcofins_->isVisibleTo(this) ? cbxnustcofins_->currentData().toString().toStdString() : std::string();
}

void TfrmLocalizarAutPagto::preparar(const std::string& cdfornecedor, const std::string& cdstautpagto) {
  if (auto* e = findChild<QLineEdit*>("edtcdfornecedor")) {
    e->setEnabled(cdfornecedor.empty());
    if (!cdfornecedor.empty()) {
      e->setText(QString::fromStdString(cdfornecedor));
      emit e->editingFinished();
    }
  }
  if (auto* c = findChild<QComboBox*>("cbxstatus")) {
    c->setEnabled(cdstautpagto.empty());
    if (!cdstautpagto.empty()) {
      const int i = c->findData(QVariant::fromValue<qlonglong>(core::parseInt64(cdstautpagto)));
      if (i >= 0) c->setCurrentIndex(i);
    }
  }
  if (modelo_->query().active()) btnFindClick();
}

std::vector<TLocalizarAutpagto::Linha> TfrmLocalizarAutPagto::selecionadas() {
  std::vector<TLocalizarAutpagto::Linha> out;
  db::Dataset& q = modelo_->query();
  if (!q.active() || q.isEmpty()) return out;
  auto ler = [&] {
    TLocalizarAutpagto::Linha l;
    l.cdautpagto = static_cast<std::int32_t>(inteiroAp(q, "CDAUTPAGTO"));
    l.cdstautpagto = inteiroAp(q, "CDSTAUTPAGTO");
    l.cdempresa = inteiroAp(q, "CDEMPRESA");
    l.nuautpagto = db::campoVazio(q, "NUAUTPAGTO") ? std::string() : core::trimRight(q.field("NUAUTPAGTO").asString());
    return l;
  };
  const std::vector<db::Bookmark> marcas = grd()->selectedBookmarks();
  if (marcas.empty()) {
    out.push_back(ler());
    return out;
  }
  db::DatasetPositionGuard g(q);
  for (db::Bookmark b : marcas)
    if (q.gotoBookmark(b)) out.push_back(ler());
  return out;
}

void TfrmLocalizarAutPagto::actBaixaExecute() {
  const auto linhas = selecionadas();
  if (linhas.empty()) return;
  TLocalizarAutpagto::ConferirBaixa(linhas);
  TLocalizarAutpagto::ConferirEmpresaDaSessao(linhas);
  if (!acoesAutpagto().baixar) semAcaoAp();
  std::vector<std::int32_t> codigos;
  for (const auto& l : linhas) codigos.push_back(l.cdautpagto);
  if (acoesAutpagto().baixar(static_cast<std::int32_t>(inteiroAp(modelo_->query(), "CDAUTPAGTO")), codigos))
    modelo_->query().refresh();
}

void TfrmLocalizarAutPagto::actExcluirExecute() {
  const auto linhas = selecionadas();
  if (linhas.empty()) return;
  // Deleting titles is asked first.
  if (!session().interaction().confirm("Deseja realmente excluir?")) return;
  if (!acoesAutpagto().excluir) semAcaoAp();
  bool algum = false;
  for (const auto& l : linhas) algum = acoesAutpagto().excluir(l.cdempresa, l.cdautpagto) || algum;
  if (algum) modelo_->query().refresh();
}

void TfrmLocalizarAutPagto::imprimir(Impressao tipo) {
  const auto impressoes = TLocalizarAutpagto::Impressoes(tipo, selecionadas(), modelo_->Empresa());
  if (impressoes.empty()) return;
  if (!acoesAutpagto().imprimir) semAcaoAp();
  for (const auto& [cdreport, where] : impressoes) acoesAutpagto().imprimir(cdreport, where);
}

namespace {
std::vector<std::int32_t> codigosAp(const std::vector<TLocalizarAutpagto::Linha>& linhas) {
  std::vector<std::int32_t> out;
  for (const auto& l : linhas) out.push_back(l.cdautpagto);
  return out;
}
}  // namespace

void TfrmLocalizarAutPagto::alterarDatas(int tipo) {
  const auto linhas = selecionadas();
  if (linhas.empty()) return;
  if (!acoesAutpagto().alterarDatas) semAcaoAp();
  core::Date data;
  if (tipo == 0 && !Tfrmdlgdatabalanco::dlgDataBalanco(data, "Alterar data do vencimento",
                                                       "Informe a nova data do vencimento"))
    return;
  if (tipo == 1 &&
      !Tfrmdlgdatabalanco::dlgDataBalanco(data, "Alterar data de emissão", "Informe a nova data de emissão"))
    return;
  if (acoesAutpagto().alterarDatas(tipo, codigosAp(linhas), data) > 0) modelo_->query().refresh();
}

void TfrmLocalizarAutPagto::actAlterarPlcontaExecute() {
  const auto linhas = selecionadas();
  if (linhas.empty()) return;
  if (!acoesAutpagto().alterarPlconta) semAcaoAp();
  const std::string nivel = pesquisas().Pesquisar("plconta", 0);
  if (core::trimBlanks(nivel).empty()) return;
  if (acoesAutpagto().alterarPlconta(codigosAp(linhas), nivel) > 0) modelo_->query().refresh();
}

std::int64_t LocalizarAutPagto(const std::string& cdfornecedor, const std::string& cdstautpagto) {
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarAutPagto>();
  f.preparar(cdfornecedor, cdstautpagto);
  return f.Executar();
}

std::string LocalizarAutPagtosTexto(const std::string& cdfornecedor, const std::string& cdstautpagto) {
  auto& f = TfrmLocalizarBase::Instancia<TfrmLocalizarAutPagto>();
  f.preparar(cdfornecedor, cdstautpagto);
  if (f.Executar() == 0) return {};
  std::vector<std::string> codigos;
  for (const auto& l : f.selecionadas()) codigos.push_back(core::formatInt(l.cdautpagto));
  return core::join(codigos, "\r");
}

void registrarPesquisasAutpagto() {
  registrarPesquisaTabela("autpagto", [] { return LocalizarAutPagto("", ""); });
}

}  // namespace orvane::ui::view
