/*
 * Builds the window in which a CIOT operation is typed, saved, sent to the operator, copied and
 * printed. The constructor creates the queries, binds editors and grids to them, and hands them to
 * the record controller, which then drives opening and saving. Menu actions work on the stored
 * operation through TControllerCiot and reopen it when something changed, while aplicarStatusCiot
 * enables them according to the record's status. Widgets and actions are found again by object
 * name for hiding, hints, double clicks and enabling, so those names are part of the logic.
 */
#include "transport/ciot/view/ciotdoc.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "masterdata/customers/orm/cliente.h"
#include "einvoice/events/view/cartacorrecao.h"
#include "einvoice/settings/view/zazi.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "session/classe/abertura.h"
#include "ui/search/controller/pesquisas.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/record/view/campos_documento.h"
#include "transport/ciot/controller/controller_ciot.h"
#include "transport/ciot/controller/form_ciotdoc.h"
#include "transport/ciot/orm/ciotdoc.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"

namespace orvane::transport::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using namespace sales::view::documento;
using persistence::session;

// Returns a reference to the static pointer so that the constructor and destructor can assign
// through it. It is null when no window holds the place; a second window opened meanwhile does not
// replace the first.
TfrmCIOTDOC*& TfrmCIOTDOC::ativo() {
  static TfrmCIOTDOC* f = nullptr;
  return f;
}

namespace {

// Puts a detail grid under its own toolbar in the layout l. The name forms the object names:
// "ciotviagem" gives "grdciotviagem", "tlbciotviagem" and the action prefix "actciotviagem".
// mestre is the dataset the rows depend on, which for documents is the trip and not the operation.
// pai owns the widgets.
widgets::DataGrid* gradeCiot(QWidget* form, QWidget* pai, QVBoxLayout* l, db::Dataset& mestre, db::Dataset& detalhe,
                             const char* nome, std::vector<widgets::Column> colunas) {
  auto* g = new widgets::DataGrid(detalhe, pai);
  g->setObjectName(QString("grd") + nome);
  g->setInteraction(&session().interaction());
  g->setColumns(std::move(colunas));
  QToolBar* tb = ui::view::Navegador(*g, pai, QString("tlb") + nome);
  acoesDetalhe(tb, (std::string("act") + nome).c_str(), mestre, detalhe, form);
  l->addWidget(tb);
  l->addWidget(g, 1);
  return g;
}

// A city of a trip, chosen by its name with its state ("SAO PAULO - SP").
widgets::Column cidadeUf(const char* campo, const char* titulo) {
  // Starts as the ordinary list over municipio. If the source with city and state cannot be
  // obtained, the exception comes before any lookup member is changed, so the column stays usable
  // with plain city names.
  widgets::Column c = colunaLista(campo, titulo, "municipio");
  try {
    c.lookup = &persistence::dtmmain().RetornarDataSourceTabela("municipiouf");
    c.lookupKey = "cdmunicipio";
    c.lookupList = "nmmunicipiosguf";
  } catch (const std::exception&) {
  }
  return c;
}

// For list columns, whose helper is not given a visibility in these calls as col is. A hidden
// column stays in the grid's definition.
widgets::Column colunaVisivel(widgets::Column c, bool visivel) {
  c.visible = visivel;
  return c;
}

}  // namespace

// The order matters throughout: the queries exist before the editors bound to them, the afterOpen
// callbacks before the first open, the controller before the menu, and the named widgets before
// the loops that look them up.
TfrmCIOTDOC::TfrmCIOTDOC(QWidget* owner) : RecordFormWindow(owner, "frmCIOTDOC", "CIOT") {
  c_ = std::make_unique<ConsultasCiot>();
  db::Query& q = *c_->qry;
  // Must be set before q.open() below, because that opening is what opens the details. The joined
  // names are made writable since the party validations put the chosen party's name in them, or
  // clear it; fields that the query does not return are skipped.
  q.afterOpen = [this](db::Dataset& ds) {
    for (const char* f : {"nmtransportadora", "nmmotorista", "nmdestinatario", "nmtomador", "nmconsignatario",
                          "nmsubcontratante", "nmstciotdoc"})
      if (ds.fieldIndex(f) >= 0) ds.setReadOnly(f, false);
    c_->abrirDetalhes();
  };
  // The sender's name also comes from a join, so it gets the same treatment once the documents are
  // open.
  c_->ciotnota->afterOpen = [](db::Dataset& ds) {
    if (ds.fieldIndex("nmremetente") >= 0) ds.setReadOnly("nmremetente", false);
  };
  q.open();
  // eFrete takes fewer fields than the other operators: theirs are not shown.
  const bool outros = persistence::TGetSQL::getInt("select cdciotintegradora from empresaciot where cdempresa=:e",
                                                   {{"e", session().cdempresa()}}) != 2;

  const Cabecalho cab = RecordFormWindow::criarCabecalho("CIOT");
  // Four label and field pairs per row. A pair takes three grid columns (label, code, name), so
  // the boxes that stretch are in columns 1, 4, 7 and 10, and starting at column 3 skips exactly
  // one pair.
  Pares topo{cab.grade, this, 4};
  topo.linha = 1;
  topo.col = 3;  // past the code's caption and box
  topo.par("lbldtemissao", "Data Emissão", nomeado(dataEdit(q, "dtemissao", this), "edtdtemissao"));
  topo.par("lbldtinicioviagem", "Dt Início Viagem", nomeado(dataEdit(q, "dtinicioviagem", this), "edtdtinicioviagem"));
  topo.par("lbldtfimviagem", "Dt Fim Viagem", nomeado(dataEdit(q, "dtfimviagem", this), "edtdtfimviagem"));
  {
    // The plate in upper case; its button (or F11) searches the vehicle and writes its plate.
    auto* placa = new widgets::DbButtonEdit(q, "nuplaca", this);
    placa->setObjectName("edtnuplaca");
    placa->setUpperCase(true);
    placa->setMinimumWidth(120);
    connect(placa, &widgets::DbButtonEdit::searchRequested, this, [this, placa] {
      db::Dataset& d = *c_->qry;
      // The search button can be pressed while the record is only being viewed; then nothing may
      // be written to the row.
      if (!d.editing() || placa->isReadOnly()) return;
      // A search that ends without a choice gives 0 and leaves the plate as it was. Otherwise the
      // plate is read by the vehicle's code and written to the field whose validation LigarCampos
      // installs.
      ui::view::acao(this, [&d] {
        // The vehicles' own search (the plate, not a name, is what a vehicle is known by).
        if (const std::int64_t cd = ui::PesquisarTabelaSemNovo("veiculo"))
          d.field("nuplaca").setString(persistence::XRegistro::StrdoCodigo("veiculo", "nuplaca", cd));
      });
    });
    topo.par("lblnuplaca", "Veículo", placa);
    // The caption is set in bold because it can be double-clicked to open the vehicle's record, as
    // wired further down.
    if (auto* l = findChild<QLabel*>("lblnuplaca")) {
      QFont f = l->font();
      f.setBold(true);
      l->setFont(f);
    }
  }
  // A party is a code box with search followed by its read-only name. The names "edtcd..." and
  // "edtnm..." are looked up again by the double-click and hint tables; renaming one would make
  // its feature stop without an error, because a widget that is not found is skipped.
  topo.par("lblcdmotorista", "Motorista",
           nomeado(codigoBusca(q, "cdmotorista", this, buscaTabela(q, "transportadora", "motorista")), "edtcdmotorista"),
           somenteLeitura(q, "nmmotorista", this, "edtnmmotorista"));
  topo.par("lblcdtransportadora", "Transportadora",
           nomeado(codigoBusca(q, "cdtransportadora", this, buscaTabela(q, "transportadora")), "edtcdtransportadora"),
           somenteLeitura(q, "nmtransportadora", this, "edtnmtransportadora"));
  topo.par("lblcddestinatario", "Destinatário",
           nomeado(codigoBusca(q, "cddestinatario", this, buscaTabela(q, "cliente", "destinatario")), "edtcddestinatario"),
           somenteLeitura(q, "nmdestinatario", this, "edtnmdestinatario"));
  topo.par("lblcdtomador", "Tomador",
           nomeado(codigoBusca(q, "cdtomador", this, buscaTabela(q, "cliente", "tomador")), "edtcdtomador"),
           somenteLeitura(q, "nmtomador", this, "edtnmtomador"));
  // The manifest number and the return code are only shown here; neither is typed by the user.
  topo.par("lblnumdfe", "MDFE", somenteLeitura(q, "numdfe", this, "edtnumdfe"));
  topo.par("lblcdretorno", "Código Retorno", somenteLeitura(q, "cdretorno", this, "edtcdretorno"));
  // The header's boxes share its width.
  for (int c = 1; c < topo.colunas * 3; c += 3) cab.grade->setColumnStretch(c, 1);

  QTabWidget* pgc = RecordFormWindow::criarPaginas();
  QWidget* via = pagina(pgc, "tbsviagem", "Viagem");
  auto* lv = new QVBoxLayout(via);
  // The trips depend on the operation q. The columns given outros as visibility disappear for
  // eFrete but keep their place in the list, so both kinds of operator share one definition.
  gradeCiot(this, via, lv, q, *c_->ciotviagem, "ciotviagem",
            {colunaVisivel(colunaLista("cdtpciotviagem", "Tipo Viagem", "tpciotviagem"), outros),
             colunaLista("cdtppagtoviagem", "Tipo Pagto", "tppagtoviagem"),
             cidadeUf("cdmunicipioorigem", "Cidade Origem"), cidadeUf("cdmunicipiodestino", "Cidade Destino"),
             col("nuceporigem", "CEP Origem", false, outros, 80), col("nucepdestino", "Cep Destino", false, outros, 80),
             soma(col("qtdistancia", "Qtd Distância", false, true, 80)),
             soma(col("vloperacao", "Vl Operação", false, true, 90)), soma(col("vlviagem", "Vl Frete", false, true, 90)),
             soma(col("vladiantamento", "Vl Adiantamento", false, true, 90)),
             soma(col("vlquitacao", "Vl Quitação", false, true, 90)),
             soma(col("vlcombustivel", "Vl Combustível", false, true, 90)),
             soma(col("vlpedagio", "Vl Pedágio", false, true, 90)),
             soma(col("vlcredito", "Vl Crédito", false, outros, 90)),
             col("dsjustificativacredito", "Justificativa Crédito", false, outros, 150),
             soma(col("vlseguro", "Vl Seguro", false, true, 90)), soma(col("vldebito", "Vl Débito", false, outros, 90)),
             col("dsjustificativadebito", "Justificativa Débito", false, outros, 150)});
  // The master is the trip, not the operation: the rows shown and the insert check in LigarCampos
  // both follow the trip selected in the grid above, which is why the two grids share a page.
  gradeCiot(this, via, lv, *c_->ciotviagem, *c_->ciotnota, "ciotnota",
            {colunaVisivel(colunaLista("cdtpdocpamcard", "Tipo Doc Pamcard", "tpdocpamcard"), outros),
             col("nunota", "Nº Documento", false, true, 90), col("nuserie", "Série", false, true, 50),
             col("dtemissao", "Dt Emissão", false, true, 90), col("dsmercadoria", "Descrição Mercadoria", false, true, 200),
             col("nuncmciot", "NCM", false, outros, 60), soma(col("vlmercadoria", "Vl Mercadoria", false, outros, 90)),
             soma(col("vlfrete", "Vl frete", false, outros, 90)), soma(col("qtembarque", "Qtd Embarque", false, outros, 80)),
             soma(col("vltotal", "Vl Total", false, true, 90)), colunaLista("cdciotunidade", "Unidade", "ciotunidade"),
             colunaVisivel(colunaLista("cdciottpcalculo", "Tipo Cálculo", "ciottpcalculo"), outros),
             colunaVisivel(colunaLista("cdciottpperda", "Tipo Perda", "ciottpperda"), outros),
             colunaVisivel(colunaLista("cdciottpdiferencafrete", "Diferença Frete", "ciottpdiferencafrete"), outros),
             colunaVisivel(colunaLista("cdciotbasediferencafrete", "Base diferente frete", "ciotbasediferencafrete"), outros),
             colunaVisivel(colunaLista("cdciottpdiferencafretetolera", "Diferença Frete Tolerável",
                                       "ciottpdiferencafretetolera"), outros),
             colunaVisivel(colunaLista("cdciottpmargemganho", "Margem Ganho", "ciottpmargemganho"), outros),
             colunaVisivel(colunaLista("cdciottpmargemperda", "Margem Perda", "ciottpmargemperda"), outros),
             soma(col("vlperda", "Vl Perda", false, outros, 90)),
             soma(col("qtdiferencafretetolerante", "Qtd diferença Frete Tolerável", false, outros, 90)),
             soma(col("qtmargemganho", "Qtd Margem Ganho", false, outros, 80)),
             soma(col("qtmargemperda", "Qtd Margem Perda", false, outros, 80)),
             col("cdremetente", "Cód Remetente", false, outros, 80),
             col("nmremetente", "Nome Remetente", true, outros, 180)});
  QWidget* pag = pagina(pgc, "tbspagamento", "Pagamento");
  // The current row of this grid matters beyond editing: the menu sends the payment on which it
  // stands when a trip or a payment is added.
  gradeCiot(this, pag, new QVBoxLayout(pag), q, *c_->ciotpagto, "ciotpagto",
            {colunaLista("cdbanco", "Banco", "banco"), colunaLista("cdtppagtociot", "Tipo", "tppagtociot"),
             colunaLista("cdtpcontaciot", "Tipo Conta", "tpcontaciot"),
             colunaLista("cdtpcategoriaciot", "Categoria", "tpcategoriaciot"),
             col("dtliberacao", "Dt Liberação", false, true, 90), soma(col("vlpagto", "Vl Pagto", false, true, 90)),
             col("nudocumento", "Nº Documento", false, true, 90), col("nuagencia", "Nº Agência", false, true, 70),
             col("nuconta", "Nº Conta", false, true, 80),
             col("dsinfadicional", "Inf Adicional", false, outros, 150), col("nucnpj", "Nº CNPJ", false, outros, 120)});
  // Holds the references to the main operation, the remarks and the withdrawal, transfer and
  // return data. For eFrete the page is hidden as a whole further down.
  QWidget* princ = pagina(pgc, "tbsoperacaoprincipal", "Operação Principal");
  Pares p{new QGridLayout(princ), princ, 3};
  p.par("lblnuciotoperacaoprincipal", "Código CIOT",
        nomeado(campo(q, "nuciotoperacaoprincipal", princ), "edtnuciotoperacaoprincipal"));
  p.par("lbldsobservacoesaotransportador", "Observação ao Transportador",
        nomeado(campo(q, "dsobservacoesaotransportador", princ, false), "edtdsobservacoesaotransportador"));
  p.par("lbldsobservacoesaocredenciado", "Observação ao Credenciado",
        nomeado(campo(q, "dsobservacoesaocredenciado", princ, false), "edtdsobservacoesaocredenciado"));
  p.par("lblcdconsignatario", "Consignatário",
        nomeado(codigoBusca(q, "cdconsignatario", princ, buscaTabela(q, "cliente", "consignatario")),
                "edtcdconsignatario"),
        somenteLeitura(q, "nmconsignatario", princ, "edtnmconsignatario"));
  p.par("lblcdsubcontratante", "Subcontratante",
        nomeado(codigoBusca(q, "cdsubcontratante", princ, buscaTabela(q, "cliente", "subcontratante")),
                "edtcdsubcontratante"),
        somenteLeitura(q, "nmsubcontratante", princ, "edtnmsubcontratante"));
  p.par("lblcdprotocolo", "Código Protocolo", somenteLeitura(q, "cdprotocolo", princ, "edtcdprotocolo"));
  p.par("lblvlsaque", "Valor Saque", numero(q, "vlsaque", princ, "edtvlsaque"));
  p.par("lblqtsaque", "Qtd Saques", numero(q, "qtsaque", princ, "edtqtsaque", "0"));
  p.par("lblvltransferencia", "Valor Transferências", numero(q, "vltransferencia", princ, "edtvltransferencia"));
  p.par("lblqttransferencia", "Qtd Transferências", numero(q, "qttransferencia", princ, "edtqttransferencia", "0"));
  p.par("lblvlfrete", "Valor Frete", numero(q, "vlfrete", princ, "edtvlfrete"));
  p.par("lbldsimpostos", "Outros Impostos", nomeado(campo(q, "dsimpostos", princ), "edtdsimpostos"));
  p.par("lblcdncm", "Código NCM", numero(q, "cdncm", princ, "edtcdncm", "0"));
  p.par("lblnucepretorno", "CEP Retorno", nomeado(mascaraCep(q, "nucepretorno", princ), "edtnucepretorno"));
  p.par("lblqtdistanciaretorno", "Distância Retorno", numero(q, "qtdistanciaretorno", princ, "edtqtdistanciaretorno", "0"));
  // The four flags share one row widget, so that they take a single place in the grid of pairs and
  // not four.
  auto* caixas = new QWidget(princ);
  auto* lc = new QHBoxLayout(caixas);
  lc->setContentsMargins(0, 0, 0, 0);
  for (auto [campo, texto] : {std::pair{"bobloquearnaoequiparado", "Bloquear não equiparado"},
                              {"boaltodesempenho", "Alto Desempenho"}, {"bodestinacaocomercial", "Destinação Comercial"},
                              {"bofreteretorno", "Frete Retorno"}}) {
    auto* c = new widgets::DbCheckBox(q, campo, QString::fromUtf8(texto), caixas);
    // Gives names such as "chkboaltodesempenho", which the list of fields hidden for eFrete relies
    // on.
    c->setObjectName(QString("chk") + campo);
    lc->addWidget(c);
  }
  lc->addStretch(1);
  p.so(caixas);
  QWidget* parc = pagina(pgc, "tbsparcela", "Parcela");
  gradeCiot(this, parc, new QVBoxLayout(parc), q, *c_->ciotparcela, "ciotparcela",
            {colunaLista("cdtpefetivacaociot", "Tipo Efetivação", "tpefetivacaociot"),
             colunaLista("cdtpfavorecidociot", "Tipo Favorecido", "tpfavorecidociot"),
             colunaLista("cdtpsubciot", "Tipo Sub", "tpsubciot"), col("dtemissao", "Dt Emissão", false, true, 90),
             col("nucliente", "Nº Cliente", false, true, 80), soma(col("vlparcela", "Vl Parcela", false, true, 90)),
             colunaLista("cdstciotparcela", "Status", "stciotparcela")});

  // This group goes into the window's root layout and not on a page, so its values stay in view
  // whichever page is selected.
  Grade g = grupo("Valores", "gbxvalores", this);
  Pares v{g.g, this, 6};
  v.par("lblvlinss", "Valor INSS", numero(q, "vlinss", this, "edtvlinss"));
  v.par("lblvlirrf", "Valor IRRF", numero(q, "vlirrf", this, "edtvlirrf"));
  v.par("lblvlsestsenat", "Valor SESTSENAT", numero(q, "vlsestsenat", this, "edtvlsestsenat"));
  v.par("lblvloutrosimpostos", "Valor Outros Impostos", numero(q, "vloutrosimpostos", this, "edtvloutrosimpostos"));
  v.par("lblvlissqn", "Valor ISSQN", numero(q, "vlissqn", this, "edtvlissqn"));
  // Uses the weight format instead of the default one of the money fields around it.
  v.par("lblqtpesocarga", "Peso Carga", numero(q, "qtpesocarga", this, "edtqtpesocarga", kPeso));
  v.par("lblcdtpembalagemciot", "Tipo Embalagem",
        lookup(q, "cdtpembalagemciot", "tpembalagemciot", this, {}, "cbxcdtpembalagemciot"));
  v.par("lblcdtpviagemciot", "Tipo Viagem", lookup(q, "cdtpviagemciot", "tpviagemciot", this, {}, "cbxcdtpviagemciot"));
  v.par("lblcdtppagtociot", "Tipo Pagto", lookup(q, "cdtppagtociot", "tppagtociot", this, {}, "cbxcdtppagtociot"));
  v.par("lblcdtpentregadocumentacaociot", "Tipo Entrega Doc.",
        lookup(q, "cdtpentregadocumentacaociot", "tpentregadocumentacaociot", this, {},
               "cbxcdtpentregadocumentacaociot"));
  v.par("lblcdtpcargaciot", "Tipo Carga", lookup(q, "cdtpcargaciot", "tpcargaciot", this, {}, "cbxcdtpcargaciot"));
  raiz()->addWidget(g.g->parentWidget());
  // The fields eFrete does not take are hidden, not removed: they stay bound to the row, and
  // values already stored are not cleared by this. Names that match no widget are skipped.
  if (!outros) {
    for (const char* e : {"edtvlsaque", "edtqtsaque", "edtvltransferencia", "edtqttransferencia", "edtvlfrete",
                          "edtdsimpostos", "edtcdncm", "cbxcdtpentregadocumentacaociot", "edtnucepretorno",
                          "edtqtdistanciaretorno", "chkbobloquearnaoequiparado", "chkboaltodesempenho",
                          "chkbodestinacaocomercial", "chkbofreteretorno"})
      if (QWidget* w = findChild<QWidget*>(e)) mostrarCampo(w, false);
    // The pairs shown close up over the hidden ones' places.
    refluirPares(this);
    // Pages are addressed by their caption, so these texts must stay equal to the ones passed to
    // pagina() above.
    paginaVisivel("Operação Principal", false);
    paginaVisivel("Parcela", false);
  }

  // From here on the controller exists; controlador(), the menu and the callbacks below depend on
  // it.
  ui::TRegistro& reg = criarControlador("ciotdoc", "CIOT", "o", q, true);
  // The controller already got the operation as its main dataset, so the loop after this adds just
  // the four details, to be handled together with it.
  reg.setSchemaAdapter(c_->todas());
  for (db::Query* d : c_->todas())
    if (d != &q) reg.addDataset(*d);
  c_->LigarCampos();
  // The pending code is taken out of the controller, passed through NewRecord and put back.
  // NovoRegistro then writes the code generated for this row, and the last line copies that one to
  // the controller, so both hold the same code. Reading the field before NovoRegistro would hand
  // over an older value.
  q.onNewRecord = [this](db::Dataset& ds) {
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("ciotdoc", "CIOT", "cd", &tela(), "edtcodigo", ds, pendente);
    controlador().codigoinsercao = pendente;
    c_->NovoRegistro();
    controlador().codigoinsercao = ds.field("cdciotdoc").asInt64();
  };
  // The controller calls this whenever it applies its form rules, which keeps the CIOT actions in
  // step with the record shown.
  reg.setRegrasForm([this] { aplicarStatusCiot(); });
  criarMenuCiot();
  // A double click on a party's name, or on the vehicle's caption, opens that record in its own form.
  struct Abertura {
    const char* controle;
    const char* tabela;
    const char* campo;
  };
  // Each entry names the widget, the table to open and the field with the code. The handler
  // captures the entry by value because this list ends with the loop.
  for (const Abertura& a : {Abertura{"edtnmmotorista", "transportadora", "cdmotorista"},
                            {"edtnmtransportadora", "transportadora", "cdtransportadora"},
                            {"edtnmdestinatario", "cliente", "cddestinatario"},
                            {"edtnmtomador", "cliente", "cdtomador"},
                            {"edtnmconsignatario", "cliente", "cdconsignatario"},
                            {"edtnmsubcontratante", "cliente", "cdsubcontratante"},
                            {"lblnuplaca", "veiculo", "cdveiculo"}})
    if (QWidget* w = findChild<QWidget*>(a.controle))
      aoEvento(w, [this, a](QEvent* e) {
        // Returning false leaves other events to the widget; a double click is consumed with true,
        // even when there is no code to open.
        if (e->type() != QEvent::MouseButtonDblClick) return false;
        ui::view::acao(this, [this, &a] {
          db::Dataset& d = *c_->qry;
          if (!d.active() || d.isEmpty() || d.field(a.campo).isNull()) return;
          // The record opens inside the main window. If this form is shown in some other window
          // the cast gives null and the double click does nothing.
          if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window()))
            app::Abrirformulario(*j, a.tabela, d.field(a.campo).asInt64());
        });
        return true;
      });
  // Each party's name box tells the party's documents and address as its hint,
  // for the record shown and as a code is typed.
  struct Dica {
    const char* controle;
    const char* campo;
    bool cliente;
  };
  // Static because the refresh connections below keep references to the entries long after the
  // constructor has returned.
  static const Dica dicas[] = {{"edtnmmotorista", "cdmotorista", false},
                               {"edtnmtransportadora", "cdtransportadora", false},
                               {"edtnmdestinatario", "cddestinatario", true},
                               {"edtnmtomador", "cdtomador", true},
                               {"edtnmconsignatario", "cdconsignatario", true},
                               {"edtnmsubcontratante", "cdsubcontratante", true}};
  // Loads the party by its code and puts its description in the name box's tooltip. The last
  // member of the entry selects the class: customer or carrier, drivers being read as carriers.
  auto dica = [this](const Dica& d) {
    auto* w = findChild<QWidget*>(d.controle);
    db::Dataset& x = *c_->qry;
    if (!w || !x.active()) return;
    // The code counts as 0 when there is no row or the field is null. An empty dataset that is
    // being edited is a first record under insertion, so its field is read.
    const std::int64_t cd =
        (x.isEmpty() && !x.editing()) || x.field(d.campo).isNull() ? 0 : x.field(d.campo).asInt64();
    std::string texto;
    // A party without a person kind gives no hint (its notice comes when it is chosen).
    if (cd != 0 && d.cliente) {
      masterdata::TCliente c;
      if (c.Select(cd) && !c.tppessoa.empty()) texto = c.hint_rzsocial();
    } else if (cd != 0) {
      masterdata::TTransportadora t;
      if (t.Select(cd) && !t.tppessoa.empty()) texto = t.hint_rzsocial();
    }
    // Set even when the text is empty, so that the previous party's hint does not remain. Carriage
    // returns become line feeds: "A\rB" is shown on two lines.
    w->setToolTip(QString::fromStdString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  };
  // Moving to another record refreshes all six hints. The callback holds a copy of dica, since the
  // local variable is gone by then.
  q.afterScroll = [dica](db::Dataset&) {
    for (const Dica& d : dicas) dica(d);
  };
  for (const Dica& d : dicas)
    if (auto* e = findChild<widgets::DbEdit*>(QString("edt") + d.campo))
      connect(&e->link(), &widgets::FieldLink::refresh, this, [dica, &d] { dica(d); });
  // Saving is routed to this class's own method, because pending detail rows have to be posted
  // before the controller saves.
  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  if (!ativo()) ativo() = this;
}

TfrmCIOTDOC::~TfrmCIOTDOC() {
  // Cleared only if the pointer is this window; closing a second window must not take the place
  // from the first, and a closed one must not remain reachable through ativo().
  if (ativo() == this) ativo() = nullptr;
  soltarEventos(this);
}

// Fills the CIOT menu and adds it, the print button and the copy button to the record toolbar.
// Called once from the constructor, after the controller is set up. The object names given here
// are the ones aplicarStatusCiot enables and disables.
void TfrmCIOTDOC::criarMenuCiot() {
  auto* menu = new QMenu(QStringLiteral("CIOT"), this);
  menu->setObjectName("pmciot");
  // Wraps an operation on the stored record. It does nothing without a row or while the row is
  // being edited, because the controller is given just codes and not the typed values. fazer
  // returns true when the record should be read again; its code is taken beforehand, so the
  // reopening does not depend on what fazer did to the dataset.
  auto item = [this, menu](const char* nome, const char* texto, std::function<bool(db::Dataset&)> fazer) {
    QAction* a = menu->addAction(QString::fromUtf8(texto));
    a->setObjectName(nome);
    connect(a, &QAction::triggered, this, [this, fazer] {
      ui::view::acao(this, [this, fazer] {
        db::Dataset& q = *c_->qry;
        if (!q.active() || q.isEmpty() || q.editing()) return;
        const std::int64_t cd = q.field("cdciotdoc").asInt64();
        if (fazer(q)) Abrir(cd);
      });
    });
  };
  auto codigo = [](db::Dataset& q) { return q.field("cdciotdoc").asInteger(); };
  // The code in the current row of a detail, or 0 when that detail is closed or empty.
  auto atual = [](db::Query& d, const char* campo) {
    return d.active() && !d.isEmpty() ? d.field(campo).asInteger() : 0;
  };
  QAction* configurar = menu->addAction(QStringLiteral("Configurar"));
  configurar->setObjectName("actconfigurarciot");
  // Connected directly and not through item, since the settings can be opened without any
  // operation on screen.
  connect(configurar, &QAction::triggered, this,
          [this] { ui::view::acao(this, [] { einvoice::view::Tfrmsetzazi::dlgsetNFEZazi("ciot"); }); });
  item("actenviarciot", "Enviar", [codigo](db::Dataset& q) {
    // Asked at each sending, so a change of operator since the window was opened counts. The value
    // 2 goes to the eFrete routine; other values, including a company without settings if that
    // yields another number, take the general route.
    const std::int64_t integradora = persistence::TGetSQL::getInt(
        "select cdciotintegradora from empresaciot where cdempresa=:e", {{"e", session().cdempresa()}});
    return integradora == 2 ? TControllerCiot::EnviarEFrete(codigo(q))
                            : TControllerCiot::Enviar(TControllerCiot::Adicionar, codigo(q));
  });
  // A record without its code (typed, or sent without an answer): the operator is
  // asked for the operation it holds under the record's id.
  item("actconsultarciot", "Consultar",
       [codigo](db::Dataset& q) { return TControllerCiot::Consultar(codigo(q)); });
  // Sends the trip and the payment on which the two grids stand, so the user's selection decides
  // what is added. A missing row goes as 0.
  item("actadicionarviagem", "Adicionar Viagem", [this, codigo, atual](db::Dataset& q) {
    return TControllerCiot::Enviar(TControllerCiot::AdicionarViagem, codigo(q), atual(*c_->ciotviagem, "cdciotviagem"),
                                   atual(*c_->ciotpagto, "cdciotpagto"));
  });
  // The 0 takes the place of the trip, which this request does not carry; only the selected
  // payment is passed.
  item("actadicionarpagamento", "Adicionar Pagamento", [this, codigo, atual](db::Dataset& q) {
    return TControllerCiot::Enviar(TControllerCiot::AdicionarPagamento, codigo(q), 0,
                                   atual(*c_->ciotpagto, "cdciotpagto"));
  });
  // Two chances to give up: the confirmation and the reason dialog. Either one returns false, so
  // nothing is sent and the record is not reloaded.
  item("actcancelarciot", "Cancelar", [codigo](db::Dataset& q) {
    if (!session().interaction().confirm("Tem certeza que deseja cancelar o ciot " + q.field("cdciotdoc").asString() +
                                         "?"))
      return false;
    // The reason in the event-text dialog, which gives it cleaned for the operator.
    std::string motivo;
    if (!einvoice::view::Tfrmdlgcartacorrecao::GerarCartaCorrecao(motivo)) return false;
    return TControllerCiot::Enviar(TControllerCiot::Cancelar, codigo(q), 0, 0, motivo);
  });
  item("actencerrarciot", "Encerrar",
       [codigo](db::Dataset& q) { return TControllerCiot::Enviar(TControllerCiot::Encerrar, codigo(q)); });
  QAction* actmenu = new QAction(QStringLiteral("CIOT"), this);
  actmenu->setObjectName("actmenuciot");
  actmenu->setMenu(menu);
  actmenu->setProperty("tag", 2);
  barraRegistro()->addAction(actmenu);
  // The button exists only once the action is on the toolbar, hence after addAction. InstantPopup
  // opens the menu on a plain click, as the action itself has nothing to trigger.
  if (auto* b = qobject_cast<QToolButton*>(barraRegistro()->widgetForAction(actmenu)))
    b->setPopupMode(QToolButton::InstantPopup);
  // "Imprimir": the user reports of the form on the record shown.
  QAction* imprimir = reports::view::TDTModuleMenuRelat::Botao(this, "actimprimirciot", "Imprimir");
  imprimir->setProperty("tag", 2);
  barraRegistro()->addAction(imprimir);
  if (auto* b = qobject_cast<QToolButton*>(barraRegistro()->widgetForAction(imprimir)))
    b->setPopupMode(QToolButton::InstantPopup);
  // Gives the operation's query the name "qry" for the reports, so a report that refers to its
  // data by that name depends on this text.
  reports::view::TDTModuleMenuRelat::NomearDados(this, "qry", *c_->qry);
  // The user's reports are found by the form's object name, "frmCIOTDOC"; changing that name would
  // detach the reports registered under it.
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuario(
      "", imprimir, reports::TMenuRelat::CodigoFormulario(objectName().toStdString()), "ciotdoc", c_->qry.get());
  QAction* copiar = new QAction(QStringLiteral("Copiar"), this);
  copiar->setObjectName("actcopiar");
  copiar->setProperty("tag", 2);
  barraRegistro()->addAction(copiar);
  connect(copiar, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      db::Dataset& q = *c_->qry;
      // Copying reads the stored operation, so it waits until the edit has been saved or dropped;
      // otherwise the copy would lack what is on screen.
      if (!q.active() || q.isEmpty() || q.editing()) return;
      const std::int32_t cd = TModelCiotDocCopiar::Copiar(q.field("cdciotdoc").asInteger());
      // The window moves on to the new operation, leaving the source as it was.
      if (cd > 0) Abrir(cd);
    });
  });
}

// Enables the actions by status. A typed operation (1) or one sent without a known outcome (99)
// can be sent and consulted; a registered one (2) can receive trips and payments, be cancelled or
// closed; a cancelled (3) or closed one (4) leaves just the copy. With no row, or during an edit,
// linha is false and all of them are disabled.
void TfrmCIOTDOC::aplicarStatusCiot() {
  db::Dataset& q = *c_->qry;
  const bool linha = q.active() && !q.isEmpty() && !q.editing();
  const std::int32_t st = linha ? q.field("cdstciotdoc").asInteger() : 0;
  auto habilitar = [this](const char* nome, bool v) {
    // An action that is not found is passed over, so the rules can run even if a button is absent.
    if (QAction* a = findChild<QAction*>(nome)) a->setEnabled(v);
  };
  habilitar("actenviarciot", linha && (st == stciot::digitado || st == stciot::enviado));
  habilitar("actconsultarciot", linha && (st == stciot::digitado || st == stciot::enviado));
  for (const char* a : {"actadicionarviagem", "actadicionarpagamento", "actcancelarciot", "actencerrarciot"})
    habilitar(a, linha && st == stciot::registrado);
  // A copy begins as a new operation, so the status of the source does not restrict it.
  habilitar("actcopiar", linha);
}

bool TfrmCIOTDOC::Abrir(std::int64_t cdciotdoc) { return controlador().RegistroAbrir(cdciotdoc); }

// The form starts as a viewer: data locked, first page in front and the cursor in the code box,
// ready for a code to be typed.
void TfrmCIOTDOC::aoMostrar() {
  controlador().set_readonly_dados(true);
  paginas()->setCurrentIndex(0);
  edtcodigo()->setFocus();
}

// Saves in a fixed order: take the text still in the focused editor, post the open detail rows,
// let the controller save, then read the stored record again.
void TfrmCIOTDOC::actSalvarExecute() {
  // An editor hands its text to the field when it loses focus. Saving by shortcut leaves the focus
  // in place, so without this the last typed value could be left out.
  if (QWidget* w = focusWidget()) w->clearFocus();
  db::Query& q = *c_->qry;
  // The operation's own row must be in edit or insert; otherwise the method ends here and the
  // detail rows are not posted either.
  if (!q.editing()) return;
  for (db::Query* d : c_->todas())
    if (d != &q && d->editing()) d->post();
  // When the controller does not save, the method stops before the reopening, which would replace
  // what the user typed with the stored values.
  if (!controlador().Salvar(false)) return;
  const std::int64_t cd = q.field("cdciotdoc").asInt64();
  // The code box is enabled again for the next search before the saved record is shown from the
  // database.
  edtcodigo()->setEnabled(true);
  Abrir(cd);
}

}  // namespace orvane::transport::view
