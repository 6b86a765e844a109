// The actions and keys of the point-of-sale screen, each handed to its rule.
#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

#include "session/classe/catalogo.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "einvoice/pdv/view/faturamento_nfce.h"
#include "finance/bank/advances/view/adiantamentos.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "ui/search/view/localizar_cliente.h"
#include "ui/search/view/localizar_produto.h"

namespace orvane::einvoice::view {

namespace db = platform::db;
using persistence::session;

namespace {

core::Date dataDe(const QDate& d) { return core::Date::fromCivil(d.year(), d.month(), d.day()); }

// A typed amount, "100", "100,50" or "1.234,50" (Brazilian) and "100.50".
core::Currency valorDigitadoPdv(const QString& texto) {
  std::string t = core::trimControl(texto.toStdString());
  if (t.empty()) return {};
  if (t.find(',') != std::string::npos) {
    // The thousands dots go before the comma becomes a dot, or the decimal mark would be removed
    // with them: "1.234,50" turns into "1234,50", then "1234.50". Text without a comma skips this,
    // so the dot in "100.50" stays a decimal mark.
    t = core::removeAll(t, '.');
    t = core::replaceAll(t, ",", ".");
  }
  // Whatever standard exception the parser throws leaves here as one validation error tied to the
  // amount field, so callers have a single type to expect.
  try {
    return core::Currency::parse(t);
  } catch (const std::exception&) {
    throw core::ValidationError("Valor inválido.", "edtvalor");
  }
}

}  // namespace

void Tfrmnfce::abrirVenda() {
  c_->setStatus(TStatusPDV::stpdvvenda);
  // Refreshed before the focus moves: atualizar() sets what is enabled, and Qt gives no keyboard
  // focus to a disabled widget.
  atualizar();
  // A code refused in the last sale is not the start of the next one's.
  produto_->clear();
  produto_->setFocus();
}

void Tfrmnfce::cancelarVenda() { c_->cancelarVenda(); }

void Tfrmnfce::pagamento() {
  c_->pagamento();
  atualizar();
  focarDinheiro();
}

void Tfrmnfce::localizarProduto() {
  const std::int64_t cd = ui::view::LocalizarProduto();
  // Zero means no product was picked; what was already typed in the field stays.
  if (cd == 0) return;
  produto_->setText(QString::number(cd));
  // The picked code takes the same path as a typed one, so a refusal and the clearing of the field
  // work alike for both.
  produtoDigitado();
}

void Tfrmnfce::localizarCliente() { c_->cliente(ui::view::LocalizarCliente(true)); }

void Tfrmnfce::finalizarVenda() { c_->emitir(); }

void Tfrmnfce::descontoItem() {
  const int r = linhaAtual();
  // Tested before the dialog opens, so nobody is asked for a discount that has no open sale or row
  // to go to. It also keeps a negative row from the cast below, where -1 would become a huge
  // index. The surcharge and quantity handlers follow the same order.
  if (c_->status() != TStatusPDV::stpdvvenda || r < 0) return;
  c_->descontoItem(static_cast<std::size_t>(r), finance::view::Tfrmdlgtransferiradntcliente::DescontoItemECF());
}

void Tfrmnfce::acrescimoItem() {
  const int r = linhaAtual();
  if (c_->status() != TStatusPDV::stpdvvenda || r < 0) return;
  c_->acrescimoItem(static_cast<std::size_t>(r), finance::view::Tfrmdlgtransferiradntcliente::AcrescimoItemECF());
}

void Tfrmnfce::quantidadeItem() {
  const int r = linhaAtual();
  if (c_->status() != TStatusPDV::stpdvvenda || r < 0) return;
  c_->quantidadeItem(static_cast<std::size_t>(r),
                     finance::view::Tfrmdlgtransferiradntcliente::QtItemECF().toDouble());
}

void Tfrmnfce::excluirItem() {
  const int r = linhaAtual();
  if (r >= 0) c_->excluirItem(static_cast<std::size_t>(r));
}

void Tfrmnfce::consulta() { c_->setStatus(TStatusPDV::stpdvconsulta); }

namespace {

// The rows of a consultation in the grid, with a totals row for the amount
// columns (from `primeiroValor` on).
void mostrarConsulta(QTableWidget* grade, const TControllerFaturamentoNFCE::Consulta& c, const QStringList& colunas,
                     const std::vector<int>& ordem, int primeiroValor) {
  // clear() drops the captions along with the cells, so columns and headers are set again for each
  // consultation; the two consultations share this grid with different columns.
  grade->clear();
  grade->setColumnCount(colunas.size());
  grade->setHorizontalHeaderLabels(colunas);
  grade->setRowCount(0);
  std::vector<core::Currency> somas(static_cast<std::size_t>(colunas.size()));
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, c.sql);
  st.set("e", c.empresa);
  st.set("s", std::int64_t{c.serie});
  for (const auto& [nome, data] : c.datas) st.set(nome, data);
  st.execute();
  int linha = 0;
  while (st.fetch()) {
    grade->insertRow(linha);
    for (int k = 0; k < colunas.size(); ++k) {
      // `ordem` maps a grid column to its column in the statement and needs an entry for every
      // caption. With {0, 2, 4, 3, 1}, grid column 4 ("Venda") reads statement column 1, vltotal.
      const int origem = ordem[static_cast<std::size_t>(k)];
      QString texto;
      if (k >= primeiroValor) {
        // A null amount counts as zero, both in the cell and in the column's sum.
        const core::Currency v = st.isNull(origem) ? core::Currency() : core::Currency::parse(st.asString(origem));
        somas[static_cast<std::size_t>(k)] += v;
        texto = QString::fromStdString(app::TXStr::getmoeda(v));
      } else {
        texto = QString::fromStdString(core::displayText(st.value(origem)));
      }
      auto* item = new QTableWidgetItem(texto);
      if (k >= primeiroValor) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grade->setItem(linha, k, item);
    }
    ++linha;
  }
  tr.commit();
  // After the loop `linha` equals the number of rows read, so the totals land just below them. A
  // period with no rows still shows a totals row, at index 0.
  grade->insertRow(linha);
  for (int k = 0; k < colunas.size(); ++k) {
    auto* item = new QTableWidgetItem(k >= primeiroValor
                                          ? QString::fromStdString(app::TXStr::getmoeda(somas[static_cast<std::size_t>(k)]))
                                          : (k == 0 ? QStringLiteral("Total") : QString()));
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
    if (k >= primeiroValor) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grade->setItem(linha, k, item);
  }
  // Each column as wide as its caption and its values, on one line: at the screen's
  // fixed size the sale column and the means' names were cut.
  grade->setWordWrap(false);
  grade->resizeColumnsToContents();
}

}  // namespace

void Tfrmnfce::mapaResumo() {
  // The statement's columns: dtemissao, vltotal, vlcancelamento, vlacrescimo, vldesconto.
  mostrarConsulta(consulta_, c_->mapaResumo(dataDe(dtinicial_->date()), dataDe(dtfinal_->date())),
                  {QStringLiteral("Data"), QStringLiteral("Cancelamento"), QStringLiteral("Desconto"),
                   QStringLiteral("Acréscimo"), QStringLiteral("Venda")},
                  {0, 2, 4, 3, 1}, 1);
}

void Tfrmnfce::movimentacaoFinanceira() {
  // Two text columns come before the amount, hence 2 as the first amount column: the last row
  // reads "Total", a blank, then the sum.
  mostrarConsulta(consulta_, c_->movimentacaoFinanceira(dataDe(dtinicial_->date()), dataDe(dtfinal_->date())),
                  {QStringLiteral("Tipo de Pagamento"), QStringLiteral("Bandeira"), QStringLiteral("Valor")},
                  {0, 1, 2}, 2);
}

void Tfrmnfce::escolherPagamento(const AcaoPagamentoPDV& a) {
  std::string descricao;
  if (a.descricao) {
    const auto resposta = session().interaction().askText("Informe outra forma de pagamento", "Outra", false);
    // A dismissed prompt and a blank answer both end here, before the controller hears of the
    // choice, so the payment in progress is not touched.
    descricao = core::trimControl(resposta.value_or(""));
    if (descricao.empty()) return;
    // Only the button of kOutros takes the typed text as its caption; other means that ask for a
    // description keep theirs.
    if (a.cdtpag == TControllerFaturamentoNFCE::kOutros) acao(a.acao)->setText(QString::fromStdString(descricao));
  }
  if (!c_->escolherPagamento(a.cdtpag, descricao)) return;
  atualizar();
  // Asked after the choice is made, since the choice can change it. When the amount is not active
  // no suggestion is filled in here; escolherBandeira() fills the field in the same way once a
  // brand is picked.
  if (c_->valorAtivo()) {
    valor_->setText(QString::fromStdString(app::TXStr::getmoeda(c_->valorSugerido())));
    valor_->setFocus();
    valor_->selectAll();
  }
}

void Tfrmnfce::escolherBandeira(const BandeiraPDV& b) {
  c_->escolherBandeira(b.cdtband, b.caption);
  atualizar();
  valor_->setText(QString::fromStdString(app::TXStr::getmoeda(c_->valorSugerido())));
  valor_->setFocus();
  valor_->selectAll();
}

void Tfrmnfce::produtoDigitado() {
  const std::string texto = produto_->text().toStdString();
  // A refused code stays in the field, selected, so the next keystroke replaces it, and the error
  // goes on to the caller. The field is cleared only when the product was accepted.
  try {
    c_->adicionarProduto(texto);
  } catch (const core::ValidationError&) {
    produto_->selectAll();
    throw;
  }
  produto_->clear();
}

void Tfrmnfce::valorDigitado() {
  // An unreadable amount throws before the controller is called, and a refusal by the controller
  // throws before the reset below; in both cases the typed text stays for correction.
  c_->registrarValor(valorDigitadoPdv(valor_->text()));
  valor_->setText(QStringLiteral("0,00"));
  atualizar();
  // Read after the payment is registered, so the focus returns to the payment means only while
  // they can still be used.
  if (c_->acoesPagamentoAtivas()) focarDinheiro();
}

void registerPdvForms() {
  app::registerAction("actpdv", [] { Tfrmnfce::Exibir(); });
}

}  // namespace orvane::einvoice::view
