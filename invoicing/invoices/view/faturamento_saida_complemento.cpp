// The invoice form's tabs of the document's further data: the electronic
// document's indicators, payment means, regime, retention and process
// ("Informações Adicionais"), the construction site ("Endereço Obra"), and the
// export group ("Exportação").
#include <QFrame>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "ui/record/view/form_registro.h"

namespace orvane::invoicing::view {

namespace db = platform::db;
namespace R = ui::view::registro;
using R::Grade;

// Wraps a page in a frameless scroll area and returns the area, which is what goes into the tab
// widget. The object name lands on the area and not on the content, so a lookup by the tab's name
// yields the scroll area, whose own layout is not the page's layout.
QWidget* Tfrmsaida::rolavel(QWidget* conteudo, const char* nome, QWidget* pai) {
  auto* area = new QScrollArea(pai);
  area->setObjectName(nome);
  area->setFrameShape(QFrame::NoFrame);
  // Lets the content follow the width of the tab. Without it the page would keep its own size and
  // leave the rest of the tab blank.
  area->setWidgetResizable(true);
  // The scroll area takes ownership of the content here, so callers may create the page without a
  // parent.
  area->setWidget(conteudo);
  return area;
}

// Appends the three tabs in the order of the blocks below. Each block builds a page, fills a group
// with editors bound to the header query, and hands the page to rolavel. The controller in regras_
// must exist before the call, because every editor here is given its query.
void Tfrmsaida::criarComplemento(QTabWidget* pgc) {
  db::Query& q = regras_->qry();
  // Names the editor, gives it the focus colours and returns the same widget, so the call can sit
  // inside the one that places the editor in the grid.
  auto nomear = [](QWidget* w, const char* nome) {
    w->setObjectName(nome);
    platform::widgets::installFocusColors(w);
    return w;
  };
  {
    // Created without a parent on purpose: rolavel gives it one when the page is finished.
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    // The group hands back both the parent for its editors (dono) and the layout they are placed
    // in (g).
    Grade d = R::grupo("Documento Eletrônico", "gbxdocumentoeletronico", w);
    // Each pair holds the code kept in the field and then the text shown for it, so the second
    // entry here stands for "1" in cdindintermed. Changing a text is harmless to stored invoices;
    // changing a code is not.
    d.par("Intermediador",
          nomear(R::escolha(q, "cdindintermed",
                                   {{"0", "Operação sem intermediador"},
                                    {"1", "Operação em site ou plataforma de terceiros"}},
                                   d.dono, "cbxCDINDINTERMED"),
                 "cbxCDINDINTERMED"));
    d.par("Destino da Operação",
          nomear(R::escolha(q, "cddestinooperacao",
                                   {{"1", "Operação interna"}, {"2", "Operação interestadual"},
                                    {"3", "Operação com exterior"}},
                                   d.dono, "cbxCDDESTINOOPERACAO"),
                 "cbxCDDESTINOOPERACAO"));
    d.par("Regime ICMS",
          nomear(R::escolha(q, "cdtpregimeicms", {{"1", "Tributação Normal"}, {"2", "Simples Nacional"}},
                                   d.dono, "cbxCDTPREGIMEICMS"),
                 "cbxCDTPREGIMEICMS"));
    d.par("Tipo Pagamento", nomear(R::lookup(q, "cdtpag", "tpag", d.dono, {}, "cbxCDTPAG"), "cbxCDTPAG"));
    d.par("Bandeira", nomear(R::lookup(q, "cdtband", "tband", d.dono, {}, "cbxcdtband"), "cbxcdtband"));
    d.par("Responsável Retenção",
          nomear(R::escolha(q, "cdresponsavelretencao",
                                   {{"1", "Tomador"}, {"2", "Prestador"}, {"3", "Intermediário"}}, d.dono,
                                   "cbxCDRESPONSAVELRETENCAO"),
                 "cbxCDRESPONSAVELRETENCAO"));
    // The operation indicator of the NFS-e (its cIndOp), typed as the national
    // table codes it: no list of those codes comes with the system.
    QWidget* indop = nomear(R::campo(q, "cdnfseindop", d.dono, false), "edtCDNFSEINDOP");
    // Needs the editor itself, which is why this one is held in a variable before it is placed in
    // the grid.
    R::somenteDigitos(indop);
    d.par("Operação NFS-e", indop);
    // The layout's parent widget is the group box, and the box is what the page has to receive.
    l->addWidget(d.g->parentWidget());
    Grade p = R::grupo("Processo", "gbxprocesso", w);
    p.par("Nº Processo", nomear(R::campo(q, "nproc", p.dono, false), "edtNPROC"));
    // The codes are not consecutive: "Outros" is 9 and follows 3, so an entry's position in the
    // list cannot stand in for its code.
    p.par("Origem do Processo",
          nomear(R::escolha(q, "nuindproc",
                                   {{"0", "SEFAZ"}, {"1", "Justiça Federal"}, {"2", "Justiça Estadual"},
                                    {"3", "Secex/RFB"}, {"9", "Outros"}},
                                   p.dono, "cbxNUINDPROC"),
                 "cbxNUINDPROC"));
    l->addWidget(p.g->parentWidget());
    // Takes up the spare height, so the groups stay together at the top of a tall tab.
    l->addStretch(1);
    pgc->addTab(rolavel(w, "tbsinformacoesadicionais", pgc), QString::fromUtf8("Informações Adicionais"));
  }
  {
    // The construction site of the service, a tab of its own shown by the
    // invoice type.
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    Grade o = R::grupo("Endereço da Obra", "gbxobra", w);
    o.par("Endereço", nomear(R::campo(q, "dsenderecoobra", o.dono), "edtDSENDERECOOBRA"), 2);
    o.par("Número", nomear(R::campo(q, "dsnumeroobra", o.dono), "edtDSNUMEROOBRA"));
    o.par("Complemento", nomear(R::campo(q, "dscomplementoobra", o.dono), "edtDSCOMPLEMENTOOBRA"));
    o.par("Bairro", nomear(R::campo(q, "nmbairroobra", o.dono), "edtNMBAIRROOBRA"));
    o.par("CEP", nomear(R::mascaraCep(q, "nucepobra", o.dono), "edtNUCEPOBRA"));
    o.par("UF", nomear(R::lookup(q, "cdufobra", "uf", o.dono, "sguf", "cbxCDUFOBRA"), "cbxCDUFOBRA"));
    o.par("Cidade", nomear(R::codigoBusca(q, "cdmunicipioobra", o.dono,
                                                 R::buscaTabela(q, "municipio", "obra")),
                           "cbxCDMUNICIPIOOBRA"));
    l->addWidget(o.g->parentWidget());
    l->addStretch(1);
    // Object names are matched by case, so code that looks this tab up has to write the capital O.
    pgc->addTab(rolavel(w, "tbsObra", pgc), QString::fromUtf8("Endereço Obra"));
  }
  {
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    Grade e = R::grupo("Exportação", "gbxexportacao", w);
    // This lookup and the one for the state of exit read the same "uf" table but fill separate
    // fields, cdufembarque and cdufsaida, so the two states may differ.
    e.par("UF Embarque",
          nomear(R::lookup(q, "cdufembarque", "uf", e.dono, "sguf", "cbxcdufembarque"), "cbxcdufembarque"));
    e.par("Local Embarque", nomear(R::campo(q, "dslocalembarque", e.dono), "edtdslocalembarque"));
    e.par("UF Saída do País",
          nomear(R::lookup(q, "cdufsaida", "uf", e.dono, "sguf", "cbxcdufsaida"), "cbxcdufsaida"));
    e.par("Local Exportação", nomear(R::campo(q, "dslocalexporta", e.dono), "edtdslocalexporta"));
    e.par("Local Despacho", nomear(R::campo(q, "dslocaldespacho", e.dono), "edtdslocaldespacho"), 2);
    l->addWidget(e.g->parentWidget());
    l->addStretch(1);
    pgc->addTab(rolavel(w, "tbsexportacao", pgc), QString::fromUtf8("Exportação"));
  }
}

}  // namespace orvane::invoicing::view
