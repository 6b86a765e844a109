// The invoice form's electronic-document, print, e-mail, export and option
// actions: the entries of the "NFE" menu, "Cancelar", the print, e-mail and
// option drop-downs, the receivables' reports, the tabs of the stored XML and
// of the correction letters, and the items' import declaration.
#include <QAction>
#include <QGroupBox>
#include <QLayout>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <string>

#include "accounting/apportionment/view/rateio.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "finance/titles/instalments/view/gerar_parcelamento.h"
#include "invoicing/invoices/model/saida.h"
#include "ui/dialogs/view/dialogos.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "invoicing/invoices/controller/documentos_eletronicos.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/controller/frm_saida_impressao.h"
#include "invoicing/invoices/controller/frm_saida_nfe.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "invoicing/invoices/view/itsaidaimportacao.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/view/form_registro.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_locacao.h"
#include "ui/search/view/localizar_ordserv.h"

namespace orvane::invoicing::view {

namespace db = platform::db;
using Impressao = TControllerFrmSaidaImpressao;

namespace {

// Tells whether there is a current row to read. The active test comes first, so a closed dataset
// is not asked whether it is empty.
bool temLinha(const db::Dataset& ds) { return ds.active() && !ds.isEmpty(); }

// The actions below call this when they are triggered and not while the form is being built, so
// they use whatever operations are installed at that moment.
DocumentosEletronicos& de() { return documentosEletronicos(); }
// The operations of the shown invoice's model: NFCom's or the NF-e's.
const OperacoesModelo& doModelo(bool nfcom) { return nfcom ? de().nfcom : de().nfe; }

}  // namespace

// The actions use the 0 returned for no row as their signal to do nothing, so a valid invoice code
// has to be different from 0.
std::int32_t Tfrmsaida::codigoNota() const {
  const db::Query& q = regras_->qry();
  return temLinha(q) ? static_cast<std::int32_t>(q.field("cdsaida").asInt64()) : 0;
}

// Gives an empty text when no invoice is shown. That text is not "62", so doModelo then picks the
// NF-e operations; callers that need an invoice must check codigoNota as well.
std::string Tfrmsaida::modeloNota() const {
  const db::Query& q = regras_->qry();
  return temLinha(q) ? q.field("nudocfiscalicms").asString() : std::string();
}

// Takes the code before running the operation, so the same invoice is reopened even if the
// operation moves or closes the query. The reopening sits in a local object's destructor and
// therefore happens on a normal return and on an exception alike. Without an invoice neither the
// operation nor the reopening runs.
void Tfrmsaida::reabrindo(const std::function<void(std::int32_t)>& fazer) {
  const std::int32_t cd = codigoNota();
  if (cd == 0) return;
  // The invoice is opened again whatever the operation gave.
  struct Reabrir {
    Tfrmsaida* f;
    std::int32_t cd;
    ~Reabrir() {
      // A destructor must not let an exception out: during the unwinding of a failed operation
      // that would end the program. A failure to reopen is dropped here, and the operation's own
      // error is the one that reaches the caller.
      try {
        f->Abrir(cd);
      } catch (const std::exception&) {
      }
    }
  } reabrir{this, cd};
  // An exception from here goes on to the caller, after the invoice has been reopened.
  fazer(cd);
}

// Creates a named action that runs its function through ui::view::acao. With a menu the action
// belongs to the menu and is inserted before `antes`, or at the end when `antes` is null. Without
// a menu it belongs to the form, and the caller must place the returned action on a toolbar
// itself.
QAction* Tfrmsaida::novaAcao(QMenu* menu, QAction* antes, const char* nome, const char* texto,
                             std::function<void()> fazer, int tag) {
  auto* a = new QAction(QString::fromUtf8(texto), menu ? static_cast<QObject*>(menu) : this);
  a->setObjectName(nome);
  // A tag of 0 means no tag, and the property is then not set at all.
  if (tag) a->setProperty("tag", tag);
  if (menu) menu->insertAction(antes, a);
  addAction(a);
  // The function is copied into the connection, so it outlives this call. Whatever it captures by
  // reference must live as long as the form.
  connect(a, &QAction::triggered, this, [this, fazer] { ui::view::acao(this, fazer); });
  return a;
}

// Puts a button with a drop-down menu on the bar and returns the empty menu for the caller to
// fill. The action can later be found under its name, which the report menus below depend on.
QMenu* Tfrmsaida::menuSuspenso(QToolBar* barra, const char* nome, const char* texto, const char* atalho, int tag) {
  auto* a = new QAction(QString::fromUtf8(texto), this);
  a->setObjectName(nome);
  if (tag) a->setProperty("tag", tag);
  if (atalho) {
    a->setShortcut(QKeySequence(QString::fromUtf8(atalho)));
    // Limits the shortcut to the time when the focus is in this form or one of its children, so
    // other windows can use the same keys.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  }
  auto* menu = new QMenu(this);
  // The menu is named after its action: "actimprimir" gives "actimprimirpopup". The lookups of
  // "actnfemenupopup" and "actnfsemenupopup" further down follow the same pattern.
  menu->setObjectName(QString::fromUtf8(nome) + "popup");
  a->setMenu(menu);
  addAction(a);
  barra->addAction(a);
  // The bar has a button for the action only once the action has been added to it, so this has to
  // come after addAction.
  if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(a))) b->setPopupMode(QToolButton::InstantPopup);
  // A click on the button opens the menu directly without triggering the action, so this serves
  // the shortcut. When the button is not visible, for example because the bar is too narrow, the
  // menu opens at the mouse pointer instead.
  connect(a, &QAction::triggered, this, [barra, a, menu] {
    if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(a)); b && b->isVisible()) b->showMenu();
    else menu->popup(QCursor::pos());
  });
  return menu;
}

// Adds to menus, bars and pages that it finds by object name, so the form must have created them
// before this runs. A part whose menu, bar or page is not found is skipped, and the rest is still
// built.
void Tfrmsaida::criarAcoesDocumento() {
  TControllerFrmSaidaNFe& nfe = regras_->nfe();
  // Gives the NF-e controller its way to cancel. The model is read when the cancellation runs, so
  // the choice between NFCom and NF-e follows the invoice shown at that time.
  nfe.operacoes.cancelar = [this](std::int32_t cd) {
    return operacao(doModelo(nfcom(modeloNota())).cancelar)(cd);
  };
  nfe.operacoes.justificativa = [](std::string& texto) { return operacao(de().justificativa)(texto); };
  // The actions below capture the controller by reference and use it long after this method has
  // returned. The object held in regras_ must therefore not be replaced while the form is open.
  TControllerFrmSaida& r = *regras_;

  // ---- the "NFE" menu, around its send and voiding entries
  if (auto* menu = findChild<QMenu*>("actnfemenupopup")) {
    // These two existing entries are the anchors for the new ones: the service status goes ahead
    // of sending, the others ahead of voiding.
    QAction* enviar = acao("actnfeenviar");
    QAction* inutilizar = acao("actnfeinutilizar");
    novaAcao(menu, enviar, "actnfestatus", "Status Serviço", [this] {
      // The NFCom authority's status when an NFCom is shown, the NF-e's otherwise.
      operacao(doModelo(nfcom(modeloNota())).statusServico)();
    });
    // Inserts just before the voiding entry. As the anchor stays the same, the entries appear in
    // the order of the calls: "Consultar" first, then "Consulta Cadastro", and so on.
    auto apos = [&](const char* nome, const char* texto, std::function<void()> f) {
      novaAcao(menu, inutilizar, nome, texto, std::move(f));
    };
    apos("actnfeconsultar", "Consultar", [this] {
      // The operation is chosen before reabrindo checks for an invoice. With none shown the NF-e
      // one is chosen, but reabrindo returns without running it.
      reabrindo(operacao(doModelo(nfcom(modeloNota())).consultar));
    });
    apos("actnfeconsultacadastro", "Consulta Cadastro", [this] {
      if (const std::int32_t cd = codigoNota()) operacao(de().consultaCadastro)(cd);
    });
    apos("actnfeValidar", "Validar", [this] {
      // The model decides alone: "62" goes to the NFCom check, "55" to the NF-e check, and another
      // model such as "65" to neither. With no invoice the model is empty, so nothing runs.
      const std::string modelo = modeloNota();
      if (nfcom(modelo)) operacao(de().nfcom.validar)(codigoNota());
      if (modelo == "55") operacao(de().nfe.validar)(codigoNota());
    });
    apos("actnfegerarpdf", "Gerar PDF", [this] {
      if (const std::int32_t cd = codigoNota())
        operacao(doModelo(nfcom(modeloNota())).gerarPdf)(cd);
    });
    apos("actnfeenviaremail", "Enviar E-mail", [this] {
      if (const std::int32_t cd = codigoNota())
        operacao(doModelo(nfcom(modeloNota())).enviarEmail)(cd);
    });
    apos("actnfeemaildestinatario", "Enviar Email Destinatário", [this] {
      if (const std::int32_t cd = codigoNota())
        operacao(doModelo(nfcom(modeloNota())).enviarEmailDestinatario)(cd);
    });
    // "Gerar txt" is kept as an entry of its own, with nothing behind it.
    novaAcao(menu, nullptr, "actnfe", "Gerar txt", [] {});
    menu->addSeparator();
    novaAcao(menu, nullptr, "actExibirXML", "Exibir XML", [this] {
      const std::int32_t cd = codigoNota();
      if (cd == 0) return;
      // The stored XML has priority. The model's own operation is asked only when nothing is
      // stored, and if that also gives nothing no window opens.
      std::string xml = einvoice::TModelSaidaXML::dsxml(cd, 1);
      if (xml.empty()) xml = operacao(doModelo(nfcom(modeloNota())).exibirXml)(cd);
      if (!xml.empty()) operacao(de().exibirXmlArvore)("Exibir XML", xml);
    });
    novaAcao(menu, nullptr, "actexportarxml", "Exportar xml", [this] {
      if (const std::int32_t cd = codigoNota())
        operacao(doModelo(nfcom(modeloNota())).exportarXml)(cd);
    });
    novaAcao(menu, nullptr, "actexportarxmlcancelado", "Exportar XML Cancelado", [this] {
      if (const std::int32_t cd = codigoNota())
        operacao(doModelo(nfcom(modeloNota())).exportarXmlCancelado)(cd);
    });
    novaAcao(menu, nullptr, "actcopiarchave", "Consultar na Receita", [this] {
      if (const std::int32_t cd = codigoNota()) operacao(de().consultarReceita)(cd);
    });
  }
  // ---- the "NFSE" menu: the stored document only (no NFS-e component yet)
  if (auto* menu = findChild<QMenu*>("actnfsemenupopup")) {
    novaAcao(menu, nullptr, "actExibirXMLNFSE", "Exibir XML", [this] {
      const std::int32_t cd = codigoNota();
      // Unlike the NF-e entry this has no second source: without an invoice or a stored XML the
      // action ends silently.
      const std::string xml = cd ? einvoice::TModelSaidaXML::dsxml(cd, 1) : std::string();
      if (!xml.empty()) operacao(de().exibirXmlArvore)("Exibir XML", xml);
    });
  }

  // ---- "Cancelar": the invoice cancelled (browse only)
  QAction* cancelar =
      novaAcao(nullptr, nullptr, "actcancelarnota", "Cancelar", [&r] { r.nfe().actcancelarnotaExecute(); }, 2);
  cancelar->setToolTip(QString::fromUtf8("Cancelar a nota fiscal"));
  // Created without a menu, so it has to be put on the bar by hand.
  barraRegistro()->addAction(cancelar);

  // ---- print, e-mail and option drop-downs of the record bar
  QMenu* imprimir = menuSuspenso(barraRegistro(), "actimprimir", "Imprimir", "Ctrl+I");
  novaAcao(imprimir, nullptr, "actimprimirsaida", "Nota Fiscal", [this] {
    const std::int32_t cd = codigoNota();
    if (cd == 0) return;
    operacao(doModelo(nfcom(modeloNota())).imprimir)(cd);
  });
  reports::view::TDTModuleMenuRelat::NomearDados(this, "qry", r.qry());
  // Finds the print action by its name, so the drop-down has to be created first.
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuario("", acao("actimprimir"), 8, "saida", &r.qry());
  QMenu* email = menuSuspenso(barraRegistro(), "actemail", "Email", nullptr);
  novaAcao(email, nullptr, "actnfeemail", "NF-e", [this] {
    if (const std::int32_t cd = codigoNota())
      operacao(doModelo(nfcom(modeloNota())).emailNota)(cd, regras_->qry());
  });
  novaAcao(email, nullptr, "actemailnfeboleto", "NF-e + Boleto(s)", [this] {
    if (const std::int32_t cd = codigoNota())
      operacao(doModelo(nfcom(modeloNota())).emailNotaBoleto)(cd, regras_->qry());
  });
  novaAcao(email, nullptr, "actnfseemail", "NFS-e", [this] {
    if (const std::int32_t cd = codigoNota()) operacao(de().nfseEmail)(cd, regras_->qry());
  });
  novaAcao(email, nullptr, "actnfseboletoemail", "NFS-e + Boleto(s)", [this] {
    if (const std::int32_t cd = codigoNota()) operacao(de().nfseEmailBoleto)(cd, regras_->qry());
  });
  novaAcao(email, nullptr, "actemailnotafiscal", "Nota Fiscal",
           [&r] { Impressao::actemailnotafiscalExecute(r); });
  novaAcao(email, nullptr, "actemailnotafiscalboleto", "Nota Fiscal + Boleto(s)",
           [&r] { Impressao::actemailnotafiscalboletoExecute(r); });
  // Each option is a text, an action name and a function. The options that change stored rows by
  // the invoice's code and then call Abrir refuse to start while the header is being edited, since
  // the reopening loads the invoice again.
  ui::view::registro::opcoes(
      this, barraRegistro(),
      {{"Adicionar Locação", "actadicionarLocacao",
        [this, &r] {
          // The rental items the person chooses in the rental search for the invoice's customer,
          // each onto the stored invoice with its receivables; the invoice reopened.
          const std::int32_t cd = codigoNota();
          if (cd == 0 || r.qry().editing()) return;
          // The search gives the chosen codes back as one text, separated by line ends.
          const std::string codigos = ui::view::LocalizarItemLocacao(r.qry().field("cdcliente").asInt64());
          bool algum = false;
          std::size_t inicio = 0;
          while (inicio < codigos.size()) {
            // Cuts at either line-end character, so "\r\n" yields an empty piece that is skipped
            // below. With "12\r\n15" the first cut is at 2 and gives "12", the next at 3 gives
            // nothing, and the last piece, from 4 to the end, is "15".
            std::size_t fim = codigos.find_first_of("\r\n", inicio);
            // The last code need not be followed by a line end.
            if (fim == std::string::npos) fim = codigos.size();
            const std::string codigo = core::trimBlanks(codigos.substr(inicio, fim - inicio));
            inicio = fim + 1;
            if (codigo.empty()) continue;
            TModelSaida::adicionarcditlocacao(cd, static_cast<std::int32_t>(core::parseInt64(codigo)));
            algum = true;
          }
          // Reopens once after the whole list, and only if at least one code was added.
          if (algum) Abrir(cd);
        }},
       {"Adicionar Locação Código", "actadicionarlocacaocodigo",
        [this, &r] {
          // The rental's one item onto the stored invoice, with its receivables; the invoice reopened.
          const std::int32_t cd = codigoNota();
          if (cd == 0 || r.qry().editing()) return;
          const std::int32_t item =
              ui::view::TfrmdlginfNumIntervencao::InformeCodigoLocacao(r.qry().field("cdcliente").asInt64());
          // A 0 means no rental item was given, and the invoice is left as it is.
          if (item == 0) return;
          TModelSaida::adicionarcditlocacao(cd, item);
          Abrir(cd);
        }},
       {"Ajustar Qtd Devolução", "actajustarqtentrada",
        [this, &r] {
          // Each item's returned quantity recounted from the purchases that return it.
          const std::int32_t cd = codigoNota();
          if (cd == 0 || r.qry().editing()) return;
          // Reopens only when the recount returns true.
          if (TModelSaida::AjustarQtEntrada(cd)) Abrir(cd);
        }},
       {"Alterar Nº Nota Fiscal", "actalterarnusaida",
        [&r] { r.AlterarNumero([] { return ui::view::TfrmdlginfNumIntervencao::InformeNovoNumeroNota(); }); }},
       {"Arquivo(s)", "actarquivo",
        [this] {
          if (const std::int32_t cd = codigoNota())
            ui::view::Tfrmdlgarquivo::Executar("saida", std::to_string(cd), "arquivo");
        }},
       {"Importar Ordem Serviço", "actordservimportar",
        [&r] {
          if (const std::int64_t os = ui::view::LocalizarOrdserv()) r.ImportarOrdServ(os);
        }},
       {"Log", "actlog",
        [this] {
          if (const std::int32_t cd = codigoNota()) ui::view::Tfrmdlttabela::ExibirTabela("saida", cd, "logsaida");
        }},
       {"Rateio", "actrateio", [this, &r] {
          const std::int32_t cd = codigoNota();
          if (cd == 0 || r.qry().editing()) return;
          // The table name tells which kind of row the code belongs to. Here it is the whole
          // invoice with its total; the item bar does the same with "itsaida", the item's code and
          // its vlcontabil.
          accounting::TrateioParametro p;
          p.tabela = "saida";
          p.cdnatureza = 1;
          p.codigo = cd;
          p.valor = r.qry().field("vltotal").asCurrency();
          if (accounting::view::Tfrmrateio::RateioValor(p, this)) Abrir(cd);
        }},
       {"Redefinir", "actredefinir", [this, &r] {
          // The receivables split again from the dialog; the invoice reopened after.
          const std::int32_t cd = codigoNota();
          if (cd == 0 || r.qry().editing()) return;
          if (finance::view::TfrmdlgGerarParcelamentoDuplicata::Redefinir(cd, 0)) Abrir(cd);
        }}});

  // ---- the item bar: its print drop-down, the item's apportionment and its
  // import declaration
  if (auto* itens = findChild<QToolBar*>("tlbitsaida")) {
    menuSuspenso(itens, "actimprimiritem", "Imprimir", nullptr);
    // Looks up the action created on the line above, so the two calls cannot change places.
    reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuario("", acao("actimprimiritem"), 86, "itsaida",
                                                                  &r.qryitsaida());
    itens->addAction(novaAcao(nullptr, nullptr, "actrateioitem", "Rateio", [this, &r] {
      db::Query& it = r.qryitsaida();
      const std::int32_t cd = codigoNota();
      // Besides a saved invoice that is not being edited, this needs a current item, whose code
      // and value are read below.
      if (cd == 0 || r.qry().editing() || !temLinha(it)) return;
      accounting::TrateioParametro p;
      p.tabela = "itsaida";
      p.cdnatureza = 1;
      p.codigo = static_cast<std::int32_t>(it.field("cditsaida").asInt64());
      p.valor = it.field("vlcontabil").asCurrency();
      if (accounting::view::Tfrmrateio::RateioValor(p, this)) Abrir(cd);
    }));
    itens->addAction(novaAcao(nullptr, nullptr, "actImportacao", "Importação", [this, &r] {
      db::Query& it = r.qryitsaida();
      // The import declaration is tied to the item's code, so an item that has none yet cannot
      // open the dialog.
      if (!temLinha(it) || it.field("cditsaida").isNull()) return;
      // Posts a pending change of the item before its code goes to the dialog.
      if (it.editing()) it.post();
      // Whether the dialog may edit follows the header and not the item, which after the post
      // above is no longer in editing.
      const bool editar = r.qry().editing();
      // The refresh below runs only when the dialog returns true.
      if (Tfrmdlgitsaidaimportacao::Executar(static_cast<std::int32_t>(it.field("cditsaida").asInt64()), editar,
                                             r.qry().field("cdempresa").asInt64(), this))
        Impressao::AtualizarImportacao(r);
    }));
  }

  // ---- the receivables: their reports printed or e-mailed (browse only)
  if (auto* box = findChild<QGroupBox*>("gbxduplicata"))
    if (auto* barra = box->findChild<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
      QMenu* im = menuSuspenso(barra, "actimprimirduplicata", "Imprimir", nullptr, 2);
      QMenu* em = menuSuspenso(barra, "actemailduplicata", "Email", nullptr, 2);
      // The boleto and the carnê share one routine; the last argument selects the carnê.
      novaAcao(im, nullptr, "actimprimirboleto", "Boleto", [&r] { Impressao::actimprimirboletoExecute(r, false); });
      novaAcao(im, nullptr, "actimprimircarne", "Carnê", [&r] { Impressao::actimprimirboletoExecute(r, true); });
      novaAcao(em, nullptr, "actemailboleto", "Boleto", [&r] { Impressao::actemailboletoExecute(r); });
      // One row describes a report's entry in the print menu and, if it has an e-mail name, its
      // entry in the e-mail menu. A further report needs only another row in the list below.
      struct Relatorio {
        const char* imprimir;
        const char* email;
        const char* texto;
        std::int32_t cdreport;
      };
      for (const Relatorio& rel : {Relatorio{"actimprimirduplicataduplicata", "actemailduplicataduplicata",
                                             "331 - Duplicata", 331},
                                   Relatorio{"actimprimirduplicatanota", "actemailduplicatanota",
                                             "517 - Nota Fiscal - Duplicata", 517},
                                   Relatorio{"actimprimirrecibo", "actemailrecibo", "548- Recibo da nota", 548},
                                   Relatorio{"actimprimirreciboduplicata", nullptr,
                                             "88- Recibo do Contas a Receber", 88}}) {
        // Copies the number for the actions to capture. The list of rows exists only during the
        // loop, so an action holding a reference to its row would read freed memory when clicked.
        const std::int32_t n = rel.cdreport;
        novaAcao(im, nullptr, rel.imprimir, rel.texto, [&r, n] { Impressao::Relatorio(r, n, false); });
        // Report 88 has no e-mail name and therefore appears only in the print menu.
        if (rel.email) novaAcao(em, nullptr, rel.email, rel.texto, [&r, n] { Impressao::Relatorio(r, n, true); });
      }
    }

  // ---- the stored XML of the invoice
  if (QWidget* pagina = findChild<QWidget*>("tbsxml"))
    if (auto* l = qobject_cast<QVBoxLayout*>(pagina->layout())) {
      auto* barra = new QToolBar(pagina);
      barra->setObjectName("tlbsaidaxml");
      barra->addAction(novaAcao(nullptr, nullptr, "actexibirxmlsaida", "Exibir XML", [&r] {
        db::Query& x = r.qrysaidaxml();
        // Reads the row that is current when the action is clicked, so the person chooses the XML
        // by moving in the grid.
        if (temLinha(x)) operacao(de().exibirXmlArvore)("Exibir XML", x.field("dsxml").asString());
      }));
      barra->addAction(novaAcao(nullptr, nullptr, "actimprimirsaidaxml", "Imprimir", [&r] {
        db::Query& x = r.qrysaidaxml();
        if (temLinha(x)) operacao(de().imprimirArmazenado)("saidaxml", x.field("cdsaidaxml").asInt64());
      }));
      barra->addAction(novaAcao(nullptr, nullptr, "actexportarsaidaxml", "Exportar",
                                [&r] { Impressao::actexportarsaidaxmlExecute(r); }));
      // Position 0 puts the bar above what the page already holds.
      l->insertWidget(0, barra);
    }

  // ---- the correction letters of the invoice
  if (QWidget* pagina = findChild<QWidget*>("tbscartacorrecao"))
    if (auto* l = qobject_cast<QVBoxLayout*>(pagina->layout())) {
      // The tab's one toolbar: the letter actions go ahead of "Importar XML", which
      // the form put there, so all of them stay on one line.
      auto* barra = pagina->findChild<QToolBar*>("tlbcartacorrecao");
      // Remembers who made the bar: one that already existed has its place in the page, and only a
      // new one is inserted into the layout at the end.
      const bool nova = barra == nullptr;
      if (nova) {
        barra = new QToolBar(pagina);
        barra->setObjectName("tlbcartacorrecao");
      }
      // Taken once, before any letter action is added. Inserting each one before this same action
      // keeps them in the order written here; on an empty bar it is null and they are simply
      // appended.
      QAction* antes = barra->actions().isEmpty() ? nullptr : barra->actions().front();
      auto juntar = [barra, antes](QAction* a) { barra->insertAction(antes, a); };
      // Gives the XML of the current letter, or an empty text when there is no row or the query
      // has no dsxml field. The print and PDF actions hold a copy of this function and do nothing
      // on an empty text.
      auto carta = [&r]() -> std::string {
        db::Query& c = r.qrycartacorrecao();
        return temLinha(c) && c.hasField("dsxml") ? c.field("dsxml").asString() : std::string();
      };
      juntar(novaAcao(nullptr, nullptr, "actcartacorrecao", "Carta Correção", [this] {
        reabrindo(operacao(de().cartaCorrecao));
      }));
      juntar(novaAcao(nullptr, nullptr, "actenviaremailcartacorrecao", "Enviar e-mail", [this, &r] {
        db::Query& c = r.qrycartacorrecao();
        // Needs both an invoice and a current letter, because the operation receives the codes of
        // both.
        if (const std::int32_t cd = codigoNota(); cd && temLinha(c))
          operacao(de().emailCartaCorrecao)(cd, static_cast<std::int32_t>(c.field("cdcartacorrecao").asInt64()));
      }));
      juntar(novaAcao(nullptr, nullptr, "actimprimircartacorrecao", "Imprimir", [this, carta] {
        const std::string xml = carta();
        if (const std::int32_t cd = codigoNota(); cd && !xml.empty())
          operacao(de().imprimirCartaCorrecao)(cd, xml);
      }));
      juntar(novaAcao(nullptr, nullptr, "actpdfcartacorrecao", "Exportar PDF", [this, carta] {
        const std::string xml = carta();
        if (const std::int32_t cd = codigoNota(); cd && !xml.empty())
          operacao(de().pdfCartaCorrecao)(cd, xml);
      }));
      juntar(novaAcao(nullptr, nullptr, "actexportarXMLCartaCorrecao", "Exportar XML",
                                [&r] { Impressao::actexportarXMLCartaCorrecaoExecute(r); }));
      if (nova) l->insertWidget(0, barra);
    }
}

}  // namespace orvane::invoicing::view
