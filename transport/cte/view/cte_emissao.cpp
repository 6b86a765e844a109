/*
 * Connects the issuing actions of a CT-e form, found by object name, to the controllers that do
 * the work. Handlers that act on a CT-e read its code from the form's open query at the click,
 * pass it to the controller and, where the call can change the record, reopen the form when it
 * reports success. Voiding, service status and settings need no CT-e and are connected directly.
 * The wiring also fills two dialog hooks held by the controllers and adds a toolbar to the
 * correction-letter page.
 */
#include "transport/cte/view/cte_emissao.h"

#include <QAction>
#include <QBoxLayout>
#include <QToolBar>

#include <functional>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "einvoice/issue/controller/dialogos_nfe.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/sessioncontext.h"
#include "einvoice/settings/view/zazi.h"
#include "platform/db/query.h"
#include "transport/cte/controller/faturamento_cte.h"
#include "transport/cte/controller/form_cte.h"
#include "transport/cte/controller/inutilizacao_cte.h"
#include "transport/cte/view/cartacorrecaocte.h"
#include "transport/cte/view/cte.h"
#include "transport/cte/view/dlginutilizarcte.h"
#include "transport/insurance/controller/faturamento_averbacao.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::transport::view {

namespace {

// Gives 0 when the query is closed or has no row, which the callers take as "no CT-e" and do
// nothing.
std::int32_t emissaoCodigo(TfrmCTE& form) {
  platform::db::Query& q = *form.consultas().qry;
  return q.active() && !q.isEmpty() ? q.field("cdcte").asInteger() : 0;
}

// An action the form lacks is skipped silently. With `sempre` the action is enabled here, once;
// otherwise its enabled state is left as it was.
void emissaoLigar(TfrmCTE& form, const char* nome, std::function<void(std::int32_t)> fazer, bool sempre = false) {
  QAction* a = form.findChild<QAction*>(nome);
  if (!a) return;
  if (sempre) a->setEnabled(true);
  // The form is the connection's context object, so Qt drops the connection when the form is
  // destroyed and the captured reference is not used afterwards.
  QObject::connect(a, &QAction::triggered, &form, [&form, fazer = std::move(fazer)] {
    ui::view::acao(&form, [&form, &fazer] {
      // Read at the click, not at wiring time, so one connection serves whichever CT-e is open
      // then.
      const std::int32_t cd = emissaoCodigo(form);
      if (cd != 0) fazer(cd);
    });
  });
}

}  // namespace

// Call it once per form, after its actions and pages exist: a second call would connect every
// handler again, so one click would run twice, and would add a second toolbar.
void ligarAcoesEmissao(TfrmCTE& form) {
  emissaoLigar(form, "actvalidar", [](std::int32_t cd) { TControllerFaturamentoCTe::Validar(cd, false); });
  // "Gerar Averbação": the company's insurer first.
  auto averbar = [&form](std::int32_t cd) {
    // This settings object is shared by the session, so it is read again before the insurer is
    // tested. Code 0 means none is set, and the error stops the action before anything is sent.
    einvoice::TDfeZazi& dfe = einvoice::TDfeZazi::sessao();
    dfe.LerConfiguracao();
    if (dfe.averbacao.cdseguradoraaverbacao == 0)
      throw core::ValidationError("´Não está definido a seguradora para a averbação.");
    if (TControllerFaturamentoAverbacao::Enviar(cd)) form.Abrir(cd);
  };
  emissaoLigar(form, "actaverbacao", averbar, true);
  emissaoLigar(form, "actenviar", [&form, averbar](std::int32_t cd) {
    // A false result ends here, with no reload and no question about the insurance. After a
    // success the form is reloaded first, so an error in the insurance step still leaves it
    // showing the sent CT-e.
    if (!TControllerFaturamentoCTe::Enviar(cd)) return;
    form.Abrir(cd);
    if (persistence::session().interaction().confirm("Deseja gerar Averbação do CTE?")) averbar(cd);
  });
  emissaoLigar(
      form, "actconsultar",
      [&form](std::int32_t cd) {
        if (TControllerFaturamentoCTe::Consultar(cd)) form.Abrir(cd);
      },
      true);
  emissaoLigar(
      form, "actexibirxml",
      [&form](std::int32_t cd) {
        // The stored document when there is one; only a CT-e never sent is built for display.
        const std::string guardado = form.consultas().qry->field("dsxml").asString();
        // The controller builds a document only when `dsxml` is empty; otherwise the stored text
        // is shown as it is.
        einvoice::ExibirXMLEmArvore("Exibir XML", guardado.empty() ? TControllerFaturamentoCTe::ExibirXML(cd) : guardado);
      },
      true);
  emissaoLigar(form, "actimportaxml", [&form](std::int32_t cd) {
    if (!TControllerFaturamentoCTe::ImportarXML(cd)) return;
    form.Abrir(cd);
    TControllerFaturamentoCTe::ImprimirCte(cd);
  });
  emissaoLigar(form, "actgerarpdf", [](std::int32_t cd) {
    // The person is told the file written.
    if (const std::string arquivo = TControllerFaturamentoCTe::GerarPDF(cd); !arquivo.empty())
      persistence::session().interaction().inform("Gerado PDF com sucesso.\r" + arquivo);
  });
  emissaoLigar(form, "actenviaremail", [](std::int32_t cd) { TControllerFaturamentoCTe::EnviarEmail(cd); });
  emissaoLigar(form, "actemaildestinatario",
               [](std::int32_t cd) { TControllerFaturamentoCTe::EnviarEmailDestinatario(cd); });
  emissaoLigar(form, "actemailremetente", [](std::int32_t cd) { TControllerFaturamentoCTe::EnviarEmailRemetente(cd); });
  // The hook outlives this form, so its function captures nothing from it; wiring another form
  // just sets an equivalent one.
  TControllerFaturamentoCTe::dialogoCarta() = [](std::int32_t cd, std::int32_t nucte, const std::string& chave,
                                                 std::vector<TCorrecaoCte>& correcoes) {
    return Tfrmcartacorrecaocte::Executar(cd, nucte, chave, correcoes);
  };
  emissaoLigar(form, "actcartacorrecao", [&form](std::int32_t cd) {
    if (TControllerFaturamentoCTe::GerarCartaCorrecaoCTE(cd)) form.Abrir(cd);
  });
  emissaoLigar(form, "actcancelarcte", [&form](std::int32_t cd) {
    if (TControllerFaturamentoCTe::CancelarCte(cd)) form.Abrir(cd);
  });
  // The bar of the correction-letter page: the current letter by e-mail, printed or as PDF.
  if (QWidget* pagina = form.findChild<QWidget*>("tbscartacorrecao"))
    if (auto* lo = qobject_cast<QBoxLayout*>(pagina->layout())) {
      auto* barra = new QToolBar(pagina);
      barra->setObjectName("tlbcartacorrecao");
      auto acaoCarta = [&form, barra](const char* nome, const char* texto,
                                      std::function<void(std::int32_t, std::int32_t, const std::string&)> fazer) {
        QAction* a = barra->addAction(QString::fromUtf8(texto));
        a->setObjectName(nome);
        QObject::connect(a, &QAction::triggered, &form, [&form, fazer = std::move(fazer)] {
          ui::view::acao(&form, [&form, &fazer] {
            platform::db::Query& cartas = *form.consultas().cartacorrecaocte;
            const std::int32_t cd = emissaoCodigo(form);
            // These actions need a letter as well as a CT-e; with either missing, the click does
            // nothing.
            if (cd == 0 || !cartas.active() || cartas.isEmpty()) return;
            fazer(cd, cartas.field("cdcartacorrecaocte").asInteger(), cartas.field("dsxml").asString());
          });
        });
      };
      acaoCarta("actenviaremailcartacorrecao", "Enviar email", [](std::int32_t cd, std::int32_t carta, const std::string&) {
        core::Interaction& pessoa = persistence::session().interaction();
        if (!pessoa.confirm("Enviar a Carta de Correção por e-mail?")) return;
        const auto r = pessoa.askText("Enviar e-mail", "Digite o e-mail para envio da Carta de Correção", false);
        // A cancelled prompt and a blank answer both become an empty string and raise the error
        // below, whereas refusing the confirmation ends quietly.
        const std::string email = r ? core::trimBlanks(*r) : std::string();
        if (email.empty()) throw core::ValidationError("E-mail não informado.");
        TControllerFaturamentoCTe::EnviarEmailCartaCorrecao(cd, carta, email);
      });
      // Printing works from the current letter's stored XML, so the letter's code is ignored.
      acaoCarta("actimprimircarta", "Imprimir", [](std::int32_t cd, std::int32_t, const std::string& xml) {
        TControllerFaturamentoCTe::ImprimirCartaCorrecao(cd, xml);
      });
      acaoCarta("actexportarcartapdf", "Exportar PDF", [](std::int32_t cd, std::int32_t, const std::string& xml) {
        TControllerFaturamentoCTe::ExportarCartaCorrecaoPDF(cd, xml);
      });
      lo->insertWidget(0, barra);
    }
  TControllerInutilizacaoCte::dialogo() = [](TInutilizarCte& p) { return Tfrmdlginutilizarcte::Inutilizar_CTE(p); };
  // Connected without `emissaoLigar`, whose check for a CT-e would make the action do nothing on
  // an empty form.
  if (QAction* a = form.findChild<QAction*>("actinutilizar")) {
    a->setEnabled(true);
    QObject::connect(a, &QAction::triggered, &form,
                     [&form] { ui::view::acao(&form, [] { TControllerInutilizacaoCte::Executar(); }); });
  }
  if (QAction* a = form.findChild<QAction*>("actstatus")) {
    a->setEnabled(true);
    QObject::connect(a, &QAction::triggered, &form,
                     [&form] { ui::view::acao(&form, [] { TControllerFaturamentoCTe::StatusServico(); }); });
  }
  if (QAction* a = form.findChild<QAction*>("actconfigurar")) {
    a->setEnabled(true);
    QObject::connect(a, &QAction::triggered, &form,
                     [&form] { ui::view::acao(&form, [] { einvoice::view::Tfrmsetzazi::dlgsetNFEZazi("cte"); }); });
  }
}

}  // namespace orvane::transport::view
