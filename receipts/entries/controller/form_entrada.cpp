/*
 * Runs the screen of a goods receipt: it ties the header, item, lot and payable datasets to their
 * rules, shows controls by the entry's type, and saves or deletes the entry. Typed values pass
 * through field handlers that check them and fill in dependent fields. `ftela.Ftela` is a snapshot
 * of the screen, refreshed by lerTela, and `ftela.Fdados` is the entry as stored. Salvar checks
 * and completes the rows before the record controller applies them together with the step set in
 * the constructor. The flags `calculando_`, `gravando_` and `excluindo_` hold back handlers that
 * would otherwise re-enter or disturb that work.
 */
#include "receipts/entries/controller/form_entrada.h"

#include <cmath>
#include <exception>
#include <tuple>
#include <vector>

#include "einvoice/issue/zazi/nfe_abr.h"
#include "platform/dfe/checks.h"
#include "session/rotina/datahora.h"
#include "session/rotina/rotinas.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "receipts/entries/controller/campos_entrada.h"
#include "core/interaction.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/tpcobranca.h"
#include "fiscal/books/model/lp1a.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "core/arredondamento.h"
#include "invoicing/invoices/orm/itsaida.h"
#include "invoicing/series/model/serie.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "masterdata/carriers/orm/veiculo.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/payment/model/condpagto.h"
#include "masterdata/suppliers/model/fornecedor.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "ui/dialogs/controller/selecionar_entrada.h"
#include "session/reference/orm/cfop.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/validacao.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "receipts/entries/model/entrada.h"
#include "receipts/entries/orm/listas_compra.h"
#include "stock/moves/classe/baixa_subproduto.h"
#include "stock/moves/orm/saldo_documento.h"
#include "stock/products/controller/produto.h"
#include "stock/cost/recalculo/recalculo_custo_medio.h"
#include "stock/products/orm/produto.h"
#include "ui/record/classe/registro.h"
#include "ui/record/classe/servicos_contabeis.h"

namespace orvane::receipts {

namespace db = platform::db;
using A = TControllerAquisicaoEntrada;
using namespace campos;
using core::Currency;
using core::ValidationError;
using persistence::session;
using persistence::TGetSQL;
using State = db::Dataset::State;

namespace {

std::string inexistente(const std::string& codigo, const std::string& tabela) {
  return "Código " + codigo + " inexistente na tabela " + app::TXStr::Maiuscula(tabela);
}

// A party of an NF-e or of a model 01 note needs its municipality and its
// address number: after the box saying which is missing the value is refused.
void exigirEndereco(const masterdata::TPessoa& p, const char* papel) {
  // The `||` stops at the first check that reports something, so a party lacking both hears of the
  // municipality first and of the number on the next attempt. Abort carries no text of its own.
  if (p.ConsistirMunicipio(papel) || p.ConsistirNumero(papel)) throw core::Abort();
}

}  // namespace

TControllerFormEntrada::TControllerFormEntrada(platform::widgets::FormSurface& tela, ui::TRegistro& registro,
                                               DatasetsEntrada ds, ColunasEntrada* colunas)
    : tela_(tela), registro_(registro), ds_(ds), colunas_(colunas) {
  // The handlers capture `this`, so the datasets and the record controller must not fire them once
  // this object is destroyed.
  ds_.qry.onNewRecord = [this](db::Dataset& d) { novoCabecalho(d); };
  ds_.qry.beforePost = [this](db::Dataset& d) { antesDePostarCabecalho(d); };
  ligarCabecalho();
  ligarItens();
  ligarLotes();
  ligarAutpagto();
  ligarRegrasFiscais();
  // The effects follow the rows into the apply's transaction.
  registro_.setPassoGravacao([this](db::Transaction& tr) {
    // The code is taken from the header row at this point and the company filled in when the
    // snapshot has none, so that the effects below refer to the row being applied.
    ftela.Ftela.cdentrada = static_cast<std::int32_t>(cod(ds_.qry, "cdentrada"));
    if (ftela.Ftela.cdempresa == 0) ftela.Ftela.cdempresa = empresa();
    // The balances of the stored payables are the balance service's: it
    // works them out again from their values and what was settled.
    finance::BalanceService saldos(tr);
    // Salvar fills this list with the stored payables. Their balances are worked out before
    // ftela.salvar, in the same transaction, so they commit or roll back with the entry.
    for (std::int32_t cd : saldosPendentes_) saldos.recalcularAutpagto(cd);
    ftela.salvar(tr);
  });
  registro_.setPassoExclusao([this](db::Transaction& tr) {
    // The code comes from the stored entry, not from the screen; Excluir loads Fdados when it is
    // empty, before the record controller reaches this step.
    const db::Params p{{"e", empresa()}, {"c", ftela.Fdados.cdentrada}};
    // The lot rows are found through their items, so they have to go while the items still exist;
    // with the two statements swapped the subselect would find nothing and the lot rows would stay
    // behind.
    tr.execute("delete from itloteentrada where cdempresa=:e and cditentrada in (select cditentrada from itentrada "
               "where cdempresa=:e and cdentrada=:c)",
               p);
    tr.execute("delete from itentrada where cdempresa=:e and cdentrada=:c", p);
    tr.execute("delete from autpagto where cdempresa=:e and cdentrada=:c", p);
    // The entry's notes with their processes, adjustments and stored XML go with it.
    tr.execute("delete from entradac111 where cdempresa=:e and cdentradaefd0450 in (select cdentradaefd0450 from "
               "entradaefd0450 where cdempresa=:e and cdentrada=:c)",
               p);
    tr.execute("delete from entradaefd0450 where cdempresa=:e and cdentrada=:c", p);
    tr.execute("delete from entradaajusteicms where cdempresa=:e and cdentrada=:c", p);
    tr.execute("delete from entradarelacionada where cdempresa=:e and cdentrada=:c", p);
    tr.execute("delete from entradaxml where cdempresa=:e and cdentrada=:c", p);
    // The items and payables can no longer be read in this transaction, so what the effects need
    // of them has to be in memory already.
    ftela.Excluir(tr);
  });
}

TControllerFormEntrada::~TControllerFormEntrada() = default;

// A name the screen does not have is passed over, here and in habilitar and focar, so one
// controller can serve screens with different sets of controls.
void TControllerFormEntrada::mostrar(std::string_view c, bool sim) {
  if (tela_.has(c)) tela_.setVisible(c, sim);
}
void TControllerFormEntrada::habilitar(std::string_view c, bool sim) {
  if (tela_.has(c)) tela_.setEnabled(c, sim);
}
void TControllerFormEntrada::focar(const char* c) {
  if (tela_.has(c)) tela_.setFocus(c);
}

// Answers 0 when the dataset is closed or empty; callers take 0 as "no entry shown".
std::int32_t TControllerFormEntrada::codigoMostrado() const {
  if (!ds_.qry.active() || ds_.qry.isEmpty()) return 0;
  return static_cast<std::int32_t>(cod(ds_.qry, "cdentrada"));
}

void TControllerFormEntrada::lerTela() { A::Ler(ds_, ftela.Ftela); }

// Changes the type in the snapshot and reloads its flags. The dataset field is not touched, so the
// callers decide whether the row changes as well.
void TControllerFormEntrada::lerTipo(std::int32_t cdtpentrada) {
  ftela.Ftela.cdtpentrada = cdtpentrada;
  ftela.Ftela.AtualizarTPEntrada();
}

// ------------------------------------------------------------------ the screen

void TControllerFormEntrada::AplicarTipo(std::int32_t cdtpentrada) {
  TTpEntrada tipo;
  // With code 0 the type stays at its defaults, and the tests on `cdtpentrada != 0` below hide
  // what depends on a type.
  if (cdtpentrada != 0) tipo.Select(empresa(), std::int64_t{cdtpentrada});
  // The header's per-item flags first: the type's discount columns win over them.
  ConfigurarPorItem();
  for (const A::ControleDoTipo& c : A::ControlesDoTipo()) {
    // The comparison works as an exclusive or: a control with `inverso` shows when the flag is
    // off. Flag on and `inverso` true gives true != true, so it is hidden.
    const bool sim = cdtpentrada != 0 && on(tipo.*c.flag) != c.inverso;
    for (const char* n : c.controles) {
      const std::string nome(n);
      // A name starting with "col" stands for a grid column and is passed on without the prefix:
      // "colabc" addresses the column "abc". Other names are controls of the screen.
      if (nome.rfind("col", 0) == 0) {
        if (colunas_) colunas_->setColumnVisible(nome.substr(3), sim);
      } else {
        mostrar(nome, sim);
      }
    }
  }
  // Accounts and cost centres also need the company's switch.
  const bool plconta = cdtpentrada != 0 && A::AtivarPlConta(tipo);
  const bool cntcusto = cdtpentrada != 0 && A::AtivarCntCusto(tipo);
  for (const char* n : {"lblnuplconta", "edtnuplconta", "txtnmplconta"}) mostrar(n, plconta);
  for (const char* n : {"lblnucntcusto", "edtnucntcusto", "txtnmcntcusto"}) mostrar(n, cntcusto);
  if (colunas_) {
    for (const char* c : {"nuplconta", "nmplconta"}) {
      colunas_->setColumnVisible(c, plconta);
      // The payables grid has account and cost centre columns of its own, which follow the same
      // switch as those of the items.
      colunas_->setPayableColumnVisible(c, plconta);
    }
    for (const char* c : {"nucntcusto", "nmcntcusto"}) {
      colunas_->setColumnVisible(c, cntcusto);
      colunas_->setPayableColumnVisible(c, cntcusto);
    }
  }
  // Boxes that need two of the type's flags; the freight by item with freight.
  const bool tem = cdtpentrada != 0;
  mostrar("chkboretencaopis", tem && on(tipo.bopis) && on(tipo.boretencaopis));
  mostrar("chkboretencaocofins", tem && on(tipo.bocofins) && on(tipo.boretencaocofins));
  mostrar("chkboipibcicms", tem && on(tipo.boipi) && on(tipo.boipibcicms));
  // The headings of the bases and values, over a type that carries a tax.
  for (const char* n : {"lblbasecalculo", "lblvalor"}) mostrar(n, tem && !tipo.NaoTemImposto());
  if (colunas_) colunas_->setColumnVisible("vlfrete", tem && on(tipo.bofrete) && txt(ds_.qry, "bofreteitem") == "S");
  ExibirRetidos();
  // Without a type the kind of partner comes from the row itself, so an entry shown before its
  // type is known still has the right partner box.
  ConfigurarEmitente(cdtpentrada != 0 ? tipo.tpforncliente : txt(ds_.qry, "tpforncliente"));
  AplicarFrete();
  AplicarModeloCTe();
  // Comes after the account and cost centre controls were shown above, since an entry with
  // `borateio` hides them again; called earlier, its effect would be undone.
  ConfigurarRateio();
  if (refluir) refluir();
}

void TControllerFormEntrada::ConfigurarPorItem() {
  const db::Query& q = ds_.qry;
  const bool st = txt(q, "boicmsstitem") == "S";
  // Substitution typed by item closes both header boxes, and any other value of the flag opens
  // them. It has no column to switch, so it stays outside the table below.
  for (const char* n : {"edtvlbaseicmssubtrib", "edtvlicmssubtrib"}) habilitar(n, !st);
  // A value typed item by item is not typed on the header, and the reverse.
  struct PorItem {
    const char* flag;
    std::vector<const char*> caixas;
    std::vector<const char*> colunas;
  };
  static const std::vector<PorItem> kPorItem = {
      // The freight's item column also needs a type with freight (AplicarTipo).
      {"bofreteitem", {"edtvlfrete"}, {}},
      {"booutdespesaitem", {"edtvloutdespesa"}, {"vloutdespesa"}},
      {"boseguroitem", {"edtvlseguro"}, {"vlseguro"}},
      {"bodescontoitem", {"edtvldesconto"}, {"vldesconto"}},
      {"boicmsajusteitem",
       {"edtvlicmsajuste", "edtalicmsajuste", "edtvlbaseicmsajuste", "cbxcdspedc197ajuste"},
       {"cdspedc197ajuste", "alicmsajuste", "vlicmsajuste", "vlbaseicmsajuste", "boicmscreditoajuste"}},
  };
  for (const PorItem& p : kPorItem) {
    // One flag drives both sides: "S" closes the header box and shows the item column, and any
    // other value does the opposite. The two are switched together so that a value is never open
    // for typing in both places.
    const bool item = txt(q, p.flag) == "S";
    for (const char* c : p.caixas) habilitar(c, !item);
    if (colunas_)
      for (const char* c : p.colunas) colunas_->setColumnVisible(c, item);
  }
}

// The withheld values follow the header's own flags and not the type, because the person can
// switch them on a single entry.
void TControllerFormEntrada::ExibirRetidos() {
  for (const char* n : {"lblvlpisret", "edtvlpisret"}) mostrar(n, txt(ds_.qry, "boretencaopis") == "S");
  for (const char* n : {"lblvlcofinsret", "edtvlcofinsret"}) mostrar(n, txt(ds_.qry, "boretencaocofins") == "S");
  if (refluir) refluir();
}

void TControllerFormEntrada::AplicarModeloCTe() {
  // Model 57 is the electronic transport document (CT-e); its purpose and type boxes make sense
  // for that model alone.
  const bool cte = txt(ds_.qry, "nudocfiscalicms") == "57";
  for (const char* n : {"lblcdctefinalidadeemissao", "cbxcdctefinalidadeemissao", "lblcdtpctebpe", "cbxCDTPCTEBPE"})
    mostrar(n, cte);
  if (refluir) refluir();
}

void TControllerFormEntrada::ConfigurarEmitente(const std::string& tp) {
  // Everything but "C" counts as a supplier, an empty value included, so a new entry without a
  // type shows the supplier box.
  const bool fornecedor = tp != "C";
  if (tela_.has("lblcodigo")) tela_.setText("lblcodigo", fornecedor ? "&Fornecedor" : "&Cliente");
  for (const char* n : {"edtcdfornecedor", "txtnmfornecedor"}) mostrar(n, fornecedor);
  for (const char* n : {"edtcdcliente", "txtnmcliente"}) mostrar(n, !fornecedor);
  if (refluir) refluir();
}

void TControllerFormEntrada::AplicarFrete() {
  // Mode "9" hides the freight boxes. Hiding does not empty them: the values are cleared by the
  // change handler of `cdtpfrete`.
  const bool frete = txt(ds_.qry, "cdtpfrete") != "9";
  for (const char* n : {"lblvlfrete", "edtvlfrete", "lblcdtransportadora", "edtcdtransportadora", "txtnmtransportadora",
                        "lblnuplaca", "edtnuplaca", "cbxcduf", "chkbofreteitem"})
    mostrar(n, frete);
  if (refluir) refluir();
}

void TControllerFormEntrada::AplicarAcoes() {
  // Runs first, because the steps that follow may still take actions away from what it set.
  // `actexcluir` and `actcopiar` are only ever disabled in this method, not enabled.
  A::checkapsquitadas(tela_, ds_.qryautpagto);
  // An entry of a period whose fiscal book is generated is not deleted.
  if (tela_.has("actexcluir") && tela_.isVisible("actexcluir") && !ds_.qry.editing() && codigoMostrado() != 0 &&
      daEmpresa("bolivrofiscal") == "S" && !ds_.qry.field("dtsaida").isNull() &&
      !fiscal::TControllerLp1a::PermiteAlterarNota(ds_.qry.field("dtsaida").asDate()))
    habilitar("actexcluir", false);
  // The copy serves the documents typed by hand, not the electronic ones.
  const std::string modelo = txt(ds_.qry, "nudocfiscalicms");
  if (modelo != "98" && modelo != "01" && modelo != "56") habilitar("actcopiar", false);
  if (tela_.has("tbsXML")) {
    // A stored row tells a document only with its text.
    const bool xml = ftela.Ftela.cdentrada != 0 &&
                     TGetSQL::getInt("select count(*) from entradaxml where cdempresa=:e and cdentrada=:c and "
                                     "char_length(trim(coalesce(dsxml, ''))) > 0",
                                     {{"e", empresa()}, {"c", ftela.Ftela.cdentrada}}) > 0;
    // The mark on the tab tells the person there is a stored document without opening it.
    tela_.setText("tbsXML", xml ? "XML (*)" : "&XML");
    // The printed form of a stored document.
    mostrar("actimprimirnfe", xml);
    mostrar("actExibirXML", xml);
    mostrar("actexportarxml", xml);
  }
  // The access key and the XML tab by the model shown.
  const bool chave = fiscal::listasFiscais().DocFiscalICMS.bonuchavenfe(modelo);
  // Decides by the model shown, separately from whether a document is stored: a model without an
  // access key hides the tab even if an XML row exists.
  for (const char* n : {"lblnuchavenfe", "edtnuchavenfe", "tbsXML"}) mostrar(n, chave);
  VisualizarDownloadXML();
}

bool TControllerFormEntrada::PeriodoFechado() {
  // Without a receipt date there is no period to look up, so the entry counts as open. Otherwise
  // either refusal, of the period or of this purchase, is enough to close it.
  if (ds_.qry.field("dtsaida").isNull()) return false;
  return !fiscal::TControllerLp1a::PermiteAlterarNota(ds_.qry.field("dtsaida").asDate()) ||
         !fiscal::TControllerLp1a::PermiteAlterarCompra(static_cast<std::int32_t>(cod(ds_.qry, "cdentrada")));
}

// The state is kept in `cabecalho_` besides being applied to the controls.
void TControllerFormEntrada::HabilitarCabecalho(bool sim) {
  cabecalho_ = sim;
  for (const char* n : {"cbxcdtpentrada", "edtdtemissao", "edtdtsaida", "edtcdcfop", "edtcodigo", "edtnuserie",
                        "cbxnudocfiscalicms", "edtnuchavenfe", "edtcdcliente", "gbxfrete",
                        "tbsObservacao", "tbsInformacoesAdicionais", "tbsInformacoesComplementares", "tbsTributacao",
                        "actitentradainserir", "actitentradaexcluir"})
    habilitar(n, sim);
  if (tela_.has("tbv")) tela_.setReadOnly("tbv", !sim);
  // Unlocking does not simply enable the download: it depends on the edit state and the model, so
  // it is worked out again. Locking turns it off outright.
  if (sim) VisualizarDownloadXML();
  else habilitar("actdownloadxmlpelachave", false);
}

void TControllerFormEntrada::Editar() {
  if (!registro_.Editar()) return;
  VisualizarDownloadXML();
  // In a closed period the edit still starts, but the header controls and the actions that insert
  // or delete items are locked. Cancelar and Salvar unlock them.
  if (PeriodoFechado()) HabilitarCabecalho(false);
}

void TControllerFormEntrada::Cancelar() {
  // The unlocking sits in a destructor so that it runs after the cancel whether registro_.Cancelar
  // returns or throws; otherwise a failed cancel would leave the header locked for the next entry.
  struct Livre {
    TControllerFormEntrada& c;
    ~Livre() {
      // Also while a failure of the cancel unwinds: nothing may leave here.
      try {
        A::setAutpagtoEnabled(c.tela_, true);
        c.HabilitarCabecalho(true);
      } catch (...) {
      }
    }
  } livre{*this};
  // Half-typed detail rows are dropped before the header is cancelled, so that none of them is
  // still in edit when the record controller starts.
  if (ds_.qryitentrada.editing()) ds_.qryitentrada.cancel();
  if (ds_.qryautpagto.editing()) ds_.qryautpagto.cancel();
  registro_.Cancelar(true);
}

void TControllerFormEntrada::VisualizarDownloadXML() {
  // Both conditions are needed: the XML is written to a dataset that belongs to the edit, and a
  // model without an access key has nothing to ask for.
  const bool oferecer = ds_.qry.editing() && fiscal::listasFiscais().DocFiscalICMS.bonuchavenfe(txt(ds_.qry, "nudocfiscalicms"));
  mostrar("actdownloadxmlpelachave", oferecer);
  habilitar("actdownloadxmlpelachave", oferecer);
}

bool TControllerFormEntrada::DownloadXML() {
  // False means nothing was fetched: no edit in progress, no XML dataset, an empty key or an empty
  // answer. A key of the wrong length throws instead.
  if (!ds_.qry.editing() || !ds_.qryentradaxml) return false;
  // The text on screen is preferred to the field, since a key just typed may not have reached the
  // dataset yet. Blanks and punctuation are dropped before the length is checked.
  const std::string chave = platform::dfe::onlyDigits(tela_.has("edtnuchavenfe") ? tela_.text("edtnuchavenfe")
                                                                                  : txt(ds_.qry, "nuchavenfe"));
  if (chave.empty()) return false;
  if (chave.size() != 44) {
    focar("edtnuchavenfe");
    throw ValidationError(chave.size() < 44 ? "Tamanho do Número da Chave Eletrônica está menor que 44 dígitos."
                                            : "Tamanho do Número da Chave Eletrônica está maior que 44 dígitos.",
                          "nuchavenfe");
  }
  const std::string xml = einvoice::TNFEZazi::DownloadXML(chave);
  if (xml.empty()) return false;
  db::Query& x = *ds_.qryentradaxml;
  if (!x.active()) x.open();
  // The entry keeps a single XML row: a second download overwrites the text of the existing one,
  // and just the first sets company and entry code.
  if (x.isEmpty()) {
    x.append();
    x.field("cdempresa").setInt64(empresa());
    x.field("cdentrada").setValue(ds_.qry.field("cdentrada").value());
  } else {
    x.edit();
  }
  x.field("dsxml").setString(xml);
  x.post();
  return true;
}

void TControllerFormEntrada::Mostrar() {
  // While an entry is being inserted, saved or deleted this must not run: it would empty Fdados,
  // which the save compares with and the deletion step takes its code from.
  if (ds_.qry.state() == State::Insert || gravando_ || excluindo_) return;
  // Emptied before reading, so nothing of the entry shown before survives when the dataset has no
  // row.
  ftela.Fdados = TEntrada();
  const std::int32_t cd = codigoMostrado();
  if (cd != 0) ftela.Fdados.LerTudo(cd);
  // The type as stored now, not as it was when an entry was shown before.
  ftela.Ftela.tpentrada = TTpEntrada();
  lerTela();
  AplicarTipo(ftela.Ftela.cdtpentrada);
  AplicarAcoes();
}

void TControllerFormEntrada::ConfigurarRateio() {
  // Any value but "S" leaves the screen as AplicarTipo set it; this method hides controls and does
  // not show any.
  if (txt(ds_.qry, "borateio") != "S") return;
  if (colunas_)
    for (const char* c : {"nuplconta", "nmplconta", "nucntcusto", "nmcntcusto", "borateio"})
      colunas_->setColumnVisible(c, false);
  mostrar("actrateioitem", false);
  // With this company switch the columns of the items still disappear, but the header boxes and
  // the payables columns stay available.
  if (daEmpresa("boentradarateionremover") == "S") return;
  for (const char* n : {"lblnuplconta", "edtnuplconta", "txtnmplconta", "lblnucntcusto", "edtnucntcusto", "txtnmcntcusto"})
    mostrar(n, false);
  if (colunas_)
    for (const char* c : {"nuplconta", "nmplconta", "nucntcusto", "nmcntcusto"}) colunas_->setPayableColumnVisible(c, false);
}

// ------------------------------------------------------------------ header

void TControllerFormEntrada::novoCabecalho(db::Dataset& d) {
  // The pending code goes in through a local variable and is read back afterwards, because
  // NewRecord may change it.
  std::int64_t pendente = registro_.codigoinsercao;
  ui::TRegistro::NewRecord("entrada", A::kExibe, "nu", &tela_, "edtcodigo", d, pendente);
  registro_.codigoinsercao = pendente;
  // From here the defaults are written with the header's handlers suspended. Otherwise setting
  // freight, dates and zero totals would recalculate and clear fields of a row that is not filled
  // in yet.
  db::SuspendHandlers s(d, A::kGrupoEntrada);
  persistence::XRegistro::set_bo_value(d);
  d.field("nustdocumento").setString("00");
  d.field("cdtpfrete").setString("9");
  // NewRecord may already have given the row its code; another is generated only when it did not.
  if (d.field("cdentrada").isNull()) d.field("cdentrada").setInt64(persistence::TGerar::GerarCodigo("entrada"));
  const core::Date hoje = app::TXDataHora::DtBanco();
  d.field("dtemissao").setDate(hoje);
  d.field("dtsaida").setDate(hoje);
  for (const char* c : {"vltotal", "vlproduto", "vlservico", "vlbaseicms", "vlbaseicmssubtrib", "vlicms",
                        "vlicmssubtrib", "vlbaseipi", "vlipi"})
    d.field(c).setCurrency(Currency{});
  // Both snapshots start empty, so the first checks do not compare the new entry with the one
  // shown before it.
  ftela.Fdados = TEntrada();
  ftela.Ftela = TEntrada();
  // The details of the new entry: none yet.
  for (db::Query* q : {&ds_.qryitentrada, &ds_.qryitloteentrada, &ds_.qryautpagto}) {
    // Reopened with the new code, the detail queries come back empty and ready for inserts. Left
    // open, they would still show the rows of the previous entry.
    q->close();
    q->setParam("CDEMPRESA", empresa());
    q->setParam("CDENTRADA", d.field("cdentrada").asInt64());
    q->open();
  }
  // A new entry takes the lowest-coded type, with its screen.
  if (const std::int64_t tipo = registro_.get_tipo_tabela_minumo(); tipo != 0) {
    // The handler of `cdtpentrada` is suspended at this point, so loading the type, setting the
    // kind of partner and arranging the screen are done by hand below.
    d.field("cdtpentrada").setInt64(tipo);
    lerTipo(static_cast<std::int32_t>(tipo));
    const TTpEntrada& t = ftela.Ftela.tpentrada;
    d.field("tpforncliente").setString(t.tpforncliente.empty() ? "F" : t.tpforncliente);
    AplicarTipo(t.cdtpentrada);
  }
}

void TControllerFormEntrada::antesDePostarCabecalho(db::Dataset& d) {
  if (!d.editing()) return;
  // Read once to know the type, which decides about the cost centre, and again further down, after
  // the cost centre and the number may have changed in the row.
  lerTela();
  if (!A::AtivarCntCusto(ftela.Ftela.tpentrada) && !d.field("nucntcusto").isNull()) d.field("nucntcusto").setNull();
  const std::string numero = tela_.has("edtcodigo") ? core::trimBlanks(tela_.text("edtcodigo")) : std::string();
  // The number typed in the box wins over the field; an empty box falls back to the field's value.
  A::ConsistirTamanhoNumero(numero.empty() ? txt(d, "nuentrada") : numero, txt(d, "nudocfiscalicms"));
  if (!numero.empty() && txt(d, "nuentrada") != numero) {
    // Suspended, because the change handler of `nuentrada` would rewrite the history text during
    // the post.
    db::SuspendHandlers s(d, A::kGrupoEntrada);
    d.field("nuentrada").setString(numero);
  }
  lerTela();
  // The stored receipt date goes along, so the check can tell a moved date from an unchanged one.
  A::ChecarCabecalho(tela_, d, ftela.Ftela, ftela.Fdados.dtsaida);
  ui::TRegistro::set_update(d);
}

void TControllerFormEntrada::cfopDoParceiro(std::int64_t cduf, bool fornecedor) {
  const TTpEntrada& t = ftela.Ftela.tpentrada;
  const std::int64_t cdufEmpresa = TGetSQL::getInt("select cduf from empresa where cdempresa=:e", {{"e", empresa()}});
  std::int32_t cfop = 0;
  // In-state and out-of-state partners use different pairs of CFOPs of the type, told apart by
  // comparing the partner's state with the company's.
  if (cduf == cdufEmpresa) {
    const std::int64_t atual = cod(ds_.qry, "cdcfop");
    // With both in-state codes set, a supplier's entry that already has one of them keeps it. With
    // 1102 and 1403 in the type, a header at 1403 stays, while one at 1556 goes to 1102. For a
    // customer the first code that is set applies.
    if (fornecedor && t.cdcfopduf != 0 && t.cdcfopdufsubtrib != 0)
      cfop = (atual == t.cdcfopduf || atual == t.cdcfopdufsubtrib) ? 0 : t.cdcfopduf;
    else
      cfop = t.cdcfopduf != 0 ? t.cdcfopduf : t.cdcfopdufsubtrib;
  } else {
    cfop = t.cdcfopfuf != 0 ? t.cdcfopfuf : t.cdcfopfufsubtrib;
  }
  // Zero means the type gives no CFOP or the present one may stay; the field is then left alone.
  if (cfop != 0) ds_.qry.field("cdcfop").setInt64(cfop);
}

void TControllerFormEntrada::totais() {
  // Gravartotais writes header fields whose change handlers call this method, so without
  // `calculando_` it would call itself again. During a save Salvar runs the totals itself, at its
  // own point in the sequence.
  if (calculando_ || gravando_) return;
  calculando_ = true;
  try {
    A::Gravartotais(ds_, ftela.Ftela);
  } catch (...) {
    // The flag is cleared on failure too; left set, it would stop the totals for the rest of this
    // controller's life.
    calculando_ = false;
    throw;
  }
  calculando_ = false;
}

void TControllerFormEntrada::totaisEmEdicao() {
  // Shares the flag with totais(), so neither calculation can start inside the other.
  if (calculando_ || gravando_) return;
  calculando_ = true;
  try {
    A::GravartotaisItemEmEdicao(ds_, ftela.Ftela);
  } catch (...) {
    calculando_ = false;
    throw;
  }
  calculando_ = false;
}

void TControllerFormEntrada::ligarCabecalho() {
  db::Query& q = ds_.qry;
  // The header's handlers are registered under one group name, which is what lets SuspendHandlers
  // silence them together while code fills in the row.
  const std::string g = A::kGrupoEntrada;
  q.onChange(
      "cdtpentrada",
      [this, &q](db::Field& f) {
        if (f.isNull()) return;
        lerTipo(static_cast<std::int32_t>(f.asInt64()));
        const TTpEntrada& t = ftela.Ftela.tpentrada;
        // A code that was not found leaves the loaded type with code 0, and the value is refused.
        if (t.cdtpentrada == 0) throw ValidationError(inexistente(f.asString(), "tipo de compra"), "cdtpentrada");
        // A type that does not say whose documents it takes counts as a supplier's.
        q.field("tpforncliente").setString(t.tpforncliente.empty() ? "F" : t.tpforncliente);
        t.Consistir();
        // The type's document model and freight mode, when it has them.
        if (q.editing()) {
          // Written only when different, because each write runs the handlers of that field; the
          // model's handler, for one, may clear the access key.
          if (!t.nudocfiscalicms.empty() && txt(q, "nudocfiscalicms") != t.nudocfiscalicms)
            q.field("nudocfiscalicms").setString(t.nudocfiscalicms);
          if (!t.cdtpfrete.empty() && txt(q, "cdtpfrete") != t.cdtpfrete) q.field("cdtpfrete").setString(t.cdtpfrete);
        }
        // A type without freight clears the carrier and the weights, so that values no longer
        // shown on screen are not saved with the entry.
        if (!on(t.bofrete)) {
          for (const char* c : {"cdtransportadora", "nuplaca", "cduf", "psbruto", "psliquido"})
            if (!q.field(c).isNull()) q.field(c).setNull();
        }
        // A type without payables likewise drops what only served them: history, collection,
        // means, account and terms.
        if (!on(t.boautpagto))
          for (const char* c : {"dshistorico", "cdtpcobranca", "cdtpag", "nuplconta", "cdplconta", "cdcondpagto"})
            if (!q.field(c).isNull()) q.field(c).setNull();
        // Comes last, because the screen is arranged from the field values the steps above have
        // just changed.
        AplicarTipo(t.cdtpentrada);
      },
      g);
  q.onChange("tpforncliente", [this](db::Field& f) { ConfigurarEmitente(f.isNull() ? "" : f.asString()); }, g);
  // The per-item flags move the values between the header and the items.
  for (const char* c : {"boicmsstitem", "booutdespesaitem", "boseguroitem", "bodescontoitem", "boicmsajusteitem"})
    q.onChange(c, [this](db::Field&) { ConfigurarPorItem(); }, g);
  q.onChange(
      "bofreteitem",
      [this, &q](db::Field&) {
        ConfigurarPorItem();
        if (colunas_) colunas_->setColumnVisible("vlfrete", on(ftela.Ftela.tpentrada.bofrete) && txt(q, "bofreteitem") == "S");
      },
      g);
  for (const char* c : {"boretencaopis", "boretencaocofins"}) q.onChange(c, [this](db::Field&) { ExibirRetidos(); }, g);
  q.onValidate(
      "cdfornecedor",
      [this, &q](db::Field& f) {
        if (f.isNull() || core::trimBlanks(f.asString()).empty()) return;
        const std::int64_t cd = f.asInt64();
        masterdata::TFornecedor fornecedor;
        if (!fornecedor.Select(empresa(), cd)) {
          // The header's CFOP was derived from the partner, so it is dropped together with a
          // supplier that does not exist.
          if (!q.field("cdcfop").isNull()) q.field("cdcfop").setNull();
          throw ValidationError(inexistente(f.asString(), "fornecedor"), "cdfornecedor");
        }
        // The supplier's status lets it into purchases.
        const std::int64_t st = fornecedor.cdstfornecedor;
        // Status 0 means the supplier has none and passes. With a status, both flags must be
        // exactly "S"; a null or empty flag refuses.
        if (st != 0) {
          const db::Params ps{{"e", empresa()}, {"s", st}};
          const auto flag = [&ps](const char* c) {
            return TGetSQL::getStr(std::string("select ") + c +
                                       " from stfornecedor where cdempresa=:e and cdstfornecedor=:s",
                                   ps);
          };
          if (flag("bogerarentrada") != "S" || flag("bogerarinfo") != "S") {
            if (q.fieldIndex("nmfornecedor") >= 0) q.field("nmfornecedor").setNull();
            throw ValidationError("fornecedor está no status " + flag("nmstfornecedor") + "\r" +
                                      "que não permite ser inserido na " + A::kExibe + ".",
                                  "cdfornecedor");
          }
        }
        // A CPF or CNPJ the supplier has must be a valid one.
        try {
          masterdata::TModelFornecedor::CheckCNPJCPF(fornecedor, "cdfornecedor");
        } catch (const ValidationError&) {
          focar("edtcdfornecedor");
          throw;
        }
        // An electronic document names its issuer by CPF or CNPJ.
        const std::string modelo = txt(q, "nudocfiscalicms");
        // Only models 55 and 01 require the supplier's document number and address; for the others
        // the check above is enough.
        if (modelo == "55" || modelo == "01") {
          const std::string& tipo = fornecedor.tppessoa;
          // Drops punctuation and keeps digits and capital letters, since a CNPJ may contain
          // letters. A field holding just a mask such as "../-" comes out empty and counts as not
          // filled in.
          auto digitos = [](const std::string& v) {
            std::string d;
            for (char x : v)
              if ((x >= '0' && x <= '9') || (x >= 'A' && x <= 'Z')) d += x;
            return d;
          };
          if (tipo == "F" && digitos(fornecedor.nucpf).empty()) {
            focar("edtcdfornecedor");
            throw ValidationError("Fornecedor não possui CPF preenchido.\rAltere o cadastro do fornecedor para "
                                  "continuar.\rCPF é um campo obrigatório para nota fiscal eletrônica.",
                                  "cdfornecedor");
          }
          if (tipo == "J" && digitos(fornecedor.nucnpj).empty()) {
            focar("edtcdfornecedor");
            throw ValidationError("Fornecedor não possui CNPJ preenchido.\rAltere o cadastro do fornecedor para "
                                  "continuar.\rCNPJ é um campo obrigatório para nota fiscal eletrônica.",
                                  "cdfornecedor");
          }
          // The focus is set beforehand because exigirEndereco aborts without naming a field.
          focar("edtcdfornecedor");
          exigirEndereco(fornecedor, "fornecedor");
        }
        // The type's CFOPs and flags are needed below, and they may not be loaded when the
        // supplier is set before the type's handler has run.
        if (ftela.Ftela.tpentrada.cdtpentrada == 0) lerTipo(static_cast<std::int32_t>(cod(q, "cdtpentrada")));
        const std::string nome = fornecedor.nmfornecedor;
        q.field("nmfornecedor").setString(nome);
        // Done after all refusals, so a rejected supplier does not change the CFOP of the entry by
        // way of its state.
        cfopDoParceiro(fornecedor.cduf, true);
        // An entry has one partner: setting the supplier removes the customer, and the customer's
        // handler does the reverse.
        if (!q.field("cdcliente").isNull()) q.field("cdcliente").setNull();
        // For entry 123 of a supplier named Silva the history becomes "NF 123 - Silva". It is
        // rebuilt in the same form when the number changes.
        if (on(ftela.Ftela.tpentrada.bodshistoriconf))
          q.field("dshistorico").setString("NF " + txt(q, "nuentrada") + " - " + nome);
        // An entry with payables takes the supplier's account (checked as the
        // header's is) and cost centre.
        if (on(ftela.Ftela.tpentrada.boautpagto)) {
          // A supplier without an account or cost centre leaves what the header has; a blank never
          // overwrites it.
          if (!core::trimBlanks(fornecedor.nuplconta).empty()) q.field("nuplconta").setString(fornecedor.nuplconta);
          if (!core::trimBlanks(fornecedor.nucntcusto).empty()) q.field("nucntcusto").setString(fornecedor.nucntcusto);
        }
        // The payables carry the supplier themselves, so those already generated are moved to the
        // new one.
        A::AtribuirFornecedorAutpagto(ds_.qryautpagto, cd);
      },
      g);
  q.onValidate(
      "cdcliente",
      [this, &q](db::Field& f) {
        // An empty customer is accepted here; whether a partner is required is decided where items
        // are inserted.
        if (f.isNull() || core::trimBlanks(f.asString()).empty()) return;
        const db::Params p{{"e", empresa()}, {"c", f.asInt64()}};
        if (TGetSQL::getInt("select count(*) from cliente where cdempresa=:e and cdcliente=:c", p) == 0) {
          if (!q.field("cdcfop").isNull()) q.field("cdcfop").setNull();
          throw ValidationError(inexistente(f.asString(), "cliente"), "cdcliente");
        }
        const std::int64_t st =
            TGetSQL::getInt("select cdstcliente from cliente where cdempresa=:e and cdcliente=:c", p);
        // A customer without a status passes; otherwise the decision and its message are left to
        // ValidarStatusCliente.
        if (st != 0) persistence::ValidarStatusCliente(q, "cdcliente", A::kExibe, "entrada", st);
        // An electronic document names its issuer by CPF or CNPJ.
        const std::string modelo = txt(q, "nudocfiscalicms");
        if (modelo == "55" || modelo == "01") {
          const std::string tipo = TGetSQL::getStr("select tppessoa from cliente where cdempresa=:e and cdcliente=:c", p);
          // Keeps digits and capital letters, as in the supplier's check; only whether something
          // remains matters here.
          auto digitos = [&p](const char* c) {
            std::string d;
            for (char x : TGetSQL::getStr(std::string("select ") + c + " from cliente where cdempresa=:e and cdcliente=:c",
                                          p))
              if ((x >= '0' && x <= '9') || (x >= 'A' && x <= 'Z')) d += x;
            return d;
          };
          if (tipo == "F" && digitos("nucpf").empty()) {
            focar("edtcdcliente");
            throw ValidationError("Cliente não possui CPF preenchido.\rAltere o cadastro do cliente para continuar.\rCPF "
                                  "é um campo obrigatório para nota fiscal eletrônica.",
                                  "cdcliente");
          }
          if (tipo == "J" && digitos("nucnpj").empty()) {
            focar("edtcdcliente");
            throw ValidationError("Cliente não possui CNPJ preenchido.\rAltere o cadastro do cliente para continuar."
                                  "\rCNPJ é um campo obrigatório para nota fiscal eletrônica.",
                                  "cdcliente");
          }
          // The whole record is loaded just for the models that need an address, since the checks
          // before it get by with single columns.
          masterdata::TCliente cliente;
          cliente.Select(empresa(), f.asInt64());
          focar("edtcdcliente");
          exigirEndereco(cliente, "cliente");
        }
        if (ftela.Ftela.tpentrada.cdtpentrada == 0) lerTipo(static_cast<std::int32_t>(cod(q, "cdtpentrada")));
        q.field("nmcliente").setString(
            TGetSQL::getStr("select nmcliente from cliente where cdempresa=:e and cdcliente=:c", p));
        // Passing false selects the customer's rule: in-state it takes the type's first CFOP that
        // is set, without keeping the present one.
        cfopDoParceiro(TGetSQL::getInt("select cduf from cliente where cdempresa=:e and cdcliente=:c", p), false);
        if (!q.field("cdfornecedor").isNull()) q.field("cdfornecedor").setNull();
      },
      g);
  // The carrier brings its name and its vehicle's plate and state; an
  // unknown one is refused, a status closed to purchases only noticed.
  q.onValidate(
      "cdtransportadora",
      [this, &q](db::Field& f) {
        // Names that the query does not have are skipped, so the handler also works where the
        // display-only columns are missing.
        auto limpar = [&q](std::initializer_list<const char*> campos) {
          for (const char* c : campos)
            if (q.fieldIndex(c) >= 0 && !q.field(c).isNull()) q.field(c).setNull();
        };
        if (f.isNull() || core::trimBlanks(f.asString()).empty()) {
          // An emptied carrier takes its plate, state and name with it, since they described its
          // vehicle.
          limpar({"nuplaca", "cduf", "nmtransportadora"});
          return;
        }
        masterdata::TTransportadora t;
        if (!t.Select(empresa(), f.asInt64())) {
          focar("edtcdtransportadora");
          limpar({"nuplaca", "cduf"});
          throw ValidationError(inexistente(f.asString(), "transportadora"), "cdtransportadora");
        }
        // Focus first, since a missing municipality or number aborts without naming a field.
        focar("edtcdtransportadora");
        exigirEndereco(t, "transportadora");
        masterdata::TStTransportadora st;
        if (t.cdsttransportadora != 0 && st.Select(empresa(), t.cdsttransportadora) && st.bogerarentrada != "S")
          session().interaction().inform("Transportadora está no status " + st.nmsttransportadora + "\r" +
                                         "que não permite ser inserido no " + A::kExibe + ".");
        if (q.fieldIndex("nmtransportadora") >= 0) q.field("nmtransportadora").setString(t.nmtransportadora);
        masterdata::TVeiculo v;
        // A carrier without a registered vehicle leaves plate and state as typed. One with a
        // vehicle replaces both, and a vehicle without a state clears the state instead of keeping
        // the old one.
        if (t.cdveiculo != 0 && v.Select(empresa(), t.cdveiculo)) {
          q.field("nuplaca").setString(v.nuplaca);
          if (v.cduf == 0) limpar({"cduf"});
          else q.field("cduf").setInt64(v.cduf);
        }
      },
      g);
  // The linked transport document: a stored entry of a transport model,
  // found by its number (the person picks one when several share it).
  q.onValidate(
      "nuentradact",
      [this, &q](db::Field& f) {
        // Reset on each validation, so that a selection given up earlier cannot empty a number
        // typed afterwards.
        esvaziarCt_ = false;
        auto limpar = [&q] {
          for (const char* c : {"cdentradact", "dtemissaoct", "dtentradact", "nmfornecedorct", "vltotalct"})
            if (q.fieldIndex(c) >= 0 && !q.field(c).isNull()) q.field(c).setNull();
        };
        if (f.isNull() || core::trimBlanks(f.asString()).empty()) {
          limpar();
          return;
        }
        const std::string numero = f.asString();
        const std::int64_t cd = ui::TfrmSelecionarEntrada::GetCdEntrada(f.asInt64());
        // With -1 the field is to end up empty, which is not done while its value is still being
        // validated. The flag leaves that to the change handler, which runs once the value has
        // been accepted.
        if (cd == -1) {
          esvaziarCt_ = true;
          return;
        }
        TEntrada ct;
        if (cd <= 0 || !ct.Select(empresa(), cd)) {
          focar("edtnuentradact");
          throw ValidationError(inexistente(numero, "compra"), "nuentradact");
        }
        // The number alone does not tell the kind of document, so the entry found must also be of
        // a transport model; the message lists those accepted.
        if (!fiscal::listasFiscais().DocFiscalICMS.boct(ct.nudocfiscalicms)) {
          std::string modelos;
          invoicing::TModelDocFiscalICMS::ListaConhecimento(modelos);
          focar("edtnuentradact");
          throw ValidationError("Documento Fiscal da nota " + numero + " " + "deve ser " + modelos + ".\r" +
                                    "Digite outro número para continuar.",
                                "nuentradact");
        }
        // The code is the actual link. The dates, value and supplier name set below are for
        // display and are written where the query has the columns.
        q.field("cdentradact").setInt64(cd);
        auto data = [&q](const char* c, const core::Date& d) {
          if (q.fieldIndex(c) < 0) return;
          if (d.isEmpty()) q.field(c).setNull();
          else q.field(c).setDate(d);
        };
        data("dtemissaoct", ct.dtemissao);
        data("dtentradact", ct.dtsaida);
        if (q.fieldIndex("vltotalct") >= 0) q.field("vltotalct").setCurrency(ct.vltotal);
        if (q.fieldIndex("nmfornecedorct") >= 0)
          q.field("nmfornecedorct")
              .setString(TGetSQL::getStr("select nmfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:c",
                                         {{"e", empresa()}, {"c", ct.cdfornecedor}}));
      },
      g);
  q.onChange(
      "nuentradact",
      [this](db::Field& f) {
        if (!esvaziarCt_) return;
        // Cleared before the field is emptied, because setNull runs the handlers again; on that
        // second pass the validator's blank branch also empties the linked columns.
        esvaziarCt_ = false;
        f.setNull();
      },
      g);
  q.onValidate(
      "cdcfop",
      [this, &q](db::Field& f) {
        if (f.isNull() || core::trimBlanks(f.asString()).empty()) {
          if (q.fieldIndex("nmcfop") >= 0) q.field("nmcfop").setNull();
          return;
        }
        const auto cd = static_cast<std::int32_t>(f.asInt64());
        // An unknown CFOP gives an empty text here. The count below is tested first, so it is
        // reported as non-existent and not as deactivated.
        const std::string ativo = TGetSQL::getStr("select boativar from cfop where cdcfop=:c", {{"c", cd}});
        if (TGetSQL::getInt("select count(*) from cfop where cdcfop=:c", {{"c", cd}}) == 0) {
          if (q.fieldIndex("nmcfop") >= 0) q.field("nmcfop").setNull();
          focar("edtcdcfop");
          throw ValidationError("CFOP " + f.asString() + " inexistente.", "cdcfop");
        }
        if (ativo != "S") throw ValidationError("CFOP está desativado.", "cdcfop");
        const std::string modelo = txt(q, "nudocfiscalicms");
        // A transport CFOP requires a transport model, with 1206 and 2206 excepted. While the
        // model is still empty the CFOP is accepted, so the two fields can be filled in either
        // order.
        if (listasCompra().Cfop().bocte(cd) && cd != 1206 && cd != 2206 && !modelo.empty() &&
            !fiscal::listasFiscais().DocFiscalICMS.boct(modelo)) {
          std::string modelos;
          invoicing::TModelDocFiscalICMS::ListaConhecimento(modelos);
          focar("edtcdcfop");
          throw ValidationError("CFOP de conhecimento de transporte só pode ser usado com documento fiscal icms " +
                                    modelos + ".",
                                "cdcfop");
        }
        if (q.fieldIndex("nmcfop") >= 0)
          q.field("nmcfop").setString(TGetSQL::getStr("select nmcfop from cfop where cdcfop=:c", {{"c", cd}}));
      },
      g);
  q.onChange(
      "cdcfop",
      [this](db::Field& f) {
        // A new header CFOP is passed on to the items. Code that must change the header's CFOP
        // alone therefore suspends the header's handlers first.
        if (!f.isNull() && f.asInt64() != 0) A::AlterarCfopItens(ds_.qryitentrada, static_cast<std::int32_t>(f.asInt64()));
      },
      g);
  q.onValidate(
      "cdcondpagto",
      [this, &q](db::Field& f) {
        if (f.isNull() || core::trimBlanks(f.asString()).empty()) {
          if (q.fieldIndex("nmcondpagto") >= 0) q.field("nmcondpagto").setNull();
          return;
        }
        const db::Params p{{"e", empresa()}, {"c", f.asInt64()}};
        const std::string nome =
            core::trimBlanks(TGetSQL::getStr("select nmcondpagto from condpagto where cdempresa=:e and cdcondpagto=:c", p));
        // The count runs only when the name came back blank, to tell terms without a name, which
        // are accepted, from terms that do not exist.
        if (nome.empty() &&
            TGetSQL::getInt("select count(*) from condpagto where cdempresa=:e and cdcondpagto=:c", p) == 0)
          throw ValidationError(inexistente(f.asString(), "condição de pagamento"), "cdcondpagto");
        // The terms' status must let them into purchases.
        const std::string status = " from condpagto c join stcondpagto s on s.cdstcondpagto=c.cdstcondpagto "
                                   "where c.cdempresa=:e and c.cdcondpagto=:c";
        // Only an explicit "N" refuses. Terms without a status find no row in the join, give an
        // empty text and pass.
        if (TGetSQL::getStr("select s.bogerarentrada" + status, p) == "N") {
          focar("cbxcdcondpagto");
          throw ValidationError("Condição de Pagamento está no status " +
                                    TGetSQL::getStr("select s.nmstcondpagto" + status, p) + "\r" +
                                    "que não permite ser inserido no " + A::kExibe + ".",
                                "cdcondpagto");
        }
        if (TGetSQL::getStr("select boentrada from condpagto where cdempresa=:e and cdcondpagto=:c", p) == "N") {
          focar("cbxcdcondpagto");
          throw ValidationError("Condição de Pagamento näo está liberada para compras.", "cdcondpagto");
        }
        // Terms need at least one instalment row to generate payables from; the two names that
        // mean "no payment" are let through without one.
        if (TGetSQL::getInt("select count(*) from itcondpagto where cdempresa=:e and cdcondpagto=:c", p) == 0 &&
            nome != "SEM PAGAMENTO" && nome != "SEM PAGTO") {
          focar("cbxcdcondpagto");
          throw ValidationError("Condição de Pagamento não possui definição de dias de parcelamento.", "cdcondpagto");
        }
        if (q.fieldIndex("nmcondpagto") >= 0) q.field("nmcondpagto").setString(nome);
      },
      g);
  q.onChange(
      "cdcondpagto",
      [this](db::Field& f) {
        // Generating payables during a save would replace those the save is checking and
        // adjusting.
        if (f.isNull() || gravando_) return;
        A::GerarAutpagto_(ds_, ftela.Ftela);
        // The payables have just changed, and which actions are available depends on them.
        AplicarAcoes();
      },
      g);
  // The collection type brings its payment means and goes to the payables.
  q.onChange(
      "cdtpcobranca",
      [this, &q](db::Field& f) {
        const std::int32_t cd = f.isNull() ? 0 : static_cast<std::int32_t>(f.asInt64());
        if (cd > 0) {
          finance::TtpcobrancaList lista;
          lista.Ler("", "", false);
          std::int32_t tpag = 0, tband = 0;
          // The results come back through the two last arguments; the zeros they start with mean
          // that nothing was found, and the payment means then stays as it is.
          lista.PreencherTpag(cd, tpag, tband);
          if (tpag > 0) q.field("cdtpag").setInt64(tpag);
        }
        // One settlement is enough to leave the whole set alone. Code 0 is passed on too, so
        // emptying the header field also reaches the payables.
        if (!A::AchouBaixa(ds_.qryautpagto)) A::AtualizarTpCobrancaAutpagto(ds_.qryautpagto, cd);
      },
      g);
  // A payment means withdrawn by the federal revenue service is refused; the
  // one given goes to every payable.
  q.onValidate("cdtpag", [](db::Field& f) { masterdata::TControllerTpag::ConsistirBoAtivar(f); }, g);
  q.onChange(
      "cdtpag",
      [this](db::Field& f) {
        const std::int64_t cd = f.isNull() ? 0 : f.asInt64();
        if (A::AchouBaixa(ds_.qryautpagto)) return;  // settled payables stay as they are
        A::emCadaPagar(ds_.qryautpagto, [cd](db::Dataset& d) {
          if (cd == 0) d.field("cdtpag").setNull();
          else d.field("cdtpag").setInt64(cd);
        });
      },
      g);
  // The history goes to the payables while none of them is settled.
  q.onChange(
      "dshistorico",
      [this](db::Field& f) {
        if (A::AchouBaixa(ds_.qryautpagto)) return;
        const std::string v = f.isNull() ? std::string() : f.asString();
        A::emCadaPagar(ds_.qryautpagto, [&v](db::Dataset& d) { d.field("dshistorico").setString(v); });
      },
      g);
  q.onChange(
      "cdtpfrete",
      [this, &q](db::Field& f) {
        // Mode "9" empties the freight value and the transport data. Clearing `vlfrete` runs its
        // own change handler, which brings the totals up to date.
        if (!f.isNull() && f.asString() == "9")
          for (const char* c : {"vlfrete", "nuplaca", "cduf", "cdtransportadora"})
            if (!q.field(c).isNull()) q.field(c).setNull();
        AplicarFrete();
      },
      g);
  q.onChange(
      "nuentrada",
      [this, &q](db::Field& f) {
        if (!on(ftela.Ftela.tpentrada.bodshistoriconf)) return;
        const std::string nome = TGetSQL::getStr("select nmfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:c",
                                                 {{"e", empresa()}, {"c", cod(q, "cdfornecedor")}});
        // Rebuilds the whole text, so a history typed by hand is replaced when the number changes
        // under a type with this flag.
        q.field("dshistorico").setString("NF " + (f.isNull() ? std::string() : f.asString()) + " - " + nome);
      },
      g);
  q.onValidate(
      "vldesconto",
      [this, &q](db::Field& f) {
        const double v = f.isNull() ? 0 : f.asDouble();
        if (v < 0) {
          focar("edtvldesconto");
          throw ValidationError("Valor de desconto não pode ser negativo.", "vldesconto");
        }
        // The ceiling is the note's value before the discount: goods, services, freight, IPI,
        // insurance, substitution and other expenses.
        double teto = 0;
        for (const char* c : {"vlproduto", "vlservico", "vlfrete", "vlipi", "vlseguro", "vlicmssubtrib", "vloutdespesa"})
          teto += num(q, c);
        // Both sides are compared in whole cents, because sums of doubles are not exact: a
        // discount of 30.30 against 10.10 plus 20.20 compares 3030 with 3030 and is accepted.
        if (std::round(v * 100) > std::round(teto * 100)) {
          focar("edtvldesconto");
          throw ValidationError("Valor desconto não pode ser maior do que o valor total da nota.", "vldesconto");
        }
      },
      g);
  // Negative header values the totals cannot take.
  for (auto [c, texto] : {std::pair{"vloutdespesa", "Valor de outras despesas não pode ser negativo."},
                          std::pair{"alicmsajuste", "Alíquota de ICMS de Ajuste não pode ser negativo."},
                          std::pair{"vlbaseicmsajuste", "Valor Base de ICMS de Ajuste não pode ser negativo."}})
    q.onValidate(
        c,
        [this, c = std::string(c), texto = std::string(texto)](db::Field& f) {
          if (f.isNull() || f.asDouble() >= 0) return;
          // The box is found by the field's name: "vloutdespesa" is typed in "edtvloutdespesa".
          // Fields added to this list need a box named that way to receive the focus.
          focar(("edt" + c).c_str());
          throw ValidationError(texto, c);
        },
        g);
  for (const char* c : {"vldesconto", "vlfrete", "vlicmssubtrib", "vloutdespesa", "vlseguro", "boicmsajusteitem",
                        "alicmsajuste", "vlbaseicmsajuste", "boajustevlicmsajuste"})
    q.onChange(c, [this](db::Field&) { totais(); }, g);
  q.onValidate(
      "nudocfiscalicms",
      [](db::Field& f) {
        // An empty model is allowed at this point; a model that was deactivated is refused.
        if (f.isNull() || f.asString().empty()) return;
        if (!fiscal::listasFiscais().DocFiscalICMS.boativar(f.asString()))
          throw ValidationError("Código " + f.asString() + " está desativado na tabela Documento Fiscal.",
                                "nudocfiscalicms");
      },
      g);
  q.onChange(
      "nudocfiscalicms",
      [this](db::Field& f) {
        const std::string m = f.isNull() ? std::string() : f.asString();
        // Arranges the key box and XML tab at once, while the person is still editing, by the same
        // rule AplicarAcoes applies to an entry that is shown.
        const bool chave = fiscal::listasFiscais().DocFiscalICMS.bonuchavenfe(m);
        for (const char* n : {"lblnuchavenfe", "edtnuchavenfe", "tbsXML"}) mostrar(n, chave);
        // A model without an access key keeps none.
        if (!chave && ds_.qry.editing() && !ds_.qry.field("nuchavenfe").isNull())
          ds_.qry.field("nuchavenfe").setNull();
        // A transport document starts as a normal one.
        if (m == "57" && ds_.qry.editing()) ds_.qry.field("cdctefinalidadeemissao").setString("0");
        AplicarModeloCTe();
        VisualizarDownloadXML();
      },
      g);
  // The header's account (an expense one) and cost centre, checked and
  // passed on to the payables and items.
  q.onValidate(
      "nuplconta", [&q](db::Field& f) { ui::ValidarNuplconta(f, q, 2, "", q.hasField("nmplconta")); }, g);
  q.onChange(
      "nuplconta",
      [this](db::Field&) {
        // Runs after validation has accepted the account, so the copies in payables and items come
        // from a checked value.
        A::AtualizarPlanoContasAutpagto(ds_.qry, ds_.qryautpagto);
        A::AtualizarPlanoContasItEntrada(ds_.qry, ds_.qryitentrada);
      },
      g);
  q.onValidate(
      "nucntcusto", [&q](db::Field&) { ui::ValidarNucntcusto(q, "", true, q.hasField("nmcntcusto")); }, g);
  q.onChange(
      "nucntcusto",
      [this](db::Field& f) {
        // An emptied cost centre is passed on as an empty text, so clearing the header also
        // reaches the payables and items.
        const std::string v = f.isNull() ? std::string() : f.asString();
        A::AtualizarCentroCustoAutpagto(ds_.qryautpagto, v);
        A::AtualizarCentroCustoItEntrada(ds_.qry, ds_.qryitentrada, v);
      },
      g);
}

// ------------------------------------------------------------------ items

void TControllerFormEntrada::ligarItens() {
  db::Query& it = ds_.qryitentrada;
  db::Query& q = ds_.qry;
  const std::string g = A::kGrupoItem;
  // The item's account (an expense one) and cost centre.
  it.onValidate(
      "nuplconta", [&it](db::Field& f) { ui::ValidarNuplconta(f, it, 2, "", it.hasField("nmplconta")); }, g);
  it.onValidate(
      "nucntcusto", [&it](db::Field&) { ui::ValidarNucntcusto(it, "", true, it.hasField("nmcntcusto")); }, g);
  // An item cannot be checked without the type and the partner, since CFOP and taxes depend on
  // both; the insert is refused and the focus goes to the box that is missing.
  it.beforeInsert = [this, &q](db::Dataset&) {
    if (vazio(q, "cdtpentrada")) {
      focar("cbxcdtpentrada");
      throw ValidationError(obrigatorio("tipo"), "cdtpentrada");
    }
    const bool cliente = txt(q, "tpforncliente") == "C";
    // The kind of partner decides which of the two codes is required; the other one may be empty.
    if (cliente ? vazio(q, "cdcliente") : vazio(q, "cdfornecedor")) {
      focar(cliente ? "edtcdcliente" : "edtcdfornecedor");
      throw ValidationError(obrigatorio(cliente ? "Cliente" : "Fornecedor"), cliente ? "cdcliente" : "cdfornecedor");
    }
    if (q.state() == State::Insert) {
      // The header row is posted so that the item has a row to belong to, then reopened for
      // typing. Posting runs antesDePostarCabecalho, so a faulty header stops the first item.
      q.post();
      q.edit();
    }
  };
  it.onNewRecord = [&q](db::Dataset& d) {
    // The defaults are written without running the item's handlers, which would check and total a
    // row that has no product yet.
    db::SuspendHandlers s(d, A::kGrupoItem);
    d.field("cdempresa").setInt64(empresa());
    d.field("cdentrada").setValue(q.field("cdentrada").value());
    d.field("cditentrada").setInt64(persistence::TGerar::GerarCodigo("itentrada"));
    persistence::XRegistro::set_bo_value(d);
    // Starting with one unit lets the weights be worked out as soon as the product is typed.
    d.field("qtitem").setDouble(1);
    d.field("vlunitario").setDouble(0);
    d.field("vltotal").setCurrency(Currency{});
    // Outside the Simples Nacional regime the item starts with these tax situations; under it they
    // stay empty.
    if (!simplesNacional()) {
      d.field("nustpis").setString("98");
      d.field("nustcofins").setString("98");
      d.field("nustipi").setString("49");
    }
    d.field("bobasesemicms").setString(daEmpresa("bobasesemicmsentrada") == "S" ? "S" : "N");
    d.field("bobasesemipi").setString(daEmpresa("bobasesemipientrada") == "S" ? "S" : "N");
    ui::TRegistro::set_insert(d);
  };
  it.beforePost = [this, &q](db::Dataset& d) {
    // ChecarItem reads the type and the partner from the snapshot, so both are brought up to date
    // from the header before it is called.
    if (!ftela.Ftela.tpentrada.cdtpentrada) lerTipo(static_cast<std::int32_t>(cod(q, "cdtpentrada")));
    TEntrada& e = ftela.Ftela;
    e.cdfornecedor = cod(q, "cdfornecedor");
    e.cdcliente = cod(q, "cdcliente");
    db::SuspendHandlers s(d, A::kGrupoItem);
    A::ChecarItem(tela_, e, q, d);
    // A text of blanks becomes null, so later tests for a missing situation need a single case.
    if (!d.field("nustipi").isNull() && core::trimBlanks(d.field("nustipi").asString()).empty())
      d.field("nustipi").setNull();
    ui::TRegistro::set_update(d);
  };
  // The totals run once the row is in the dataset, so that they include it.
  it.afterPost = [this](db::Dataset&) { totais(); };
  it.onValidate(
      "cddigitado",
      [this, &it, &q](db::Field& f) {
        if (f.isNull() || core::trimBlanks(f.asString()).empty()) return;
        const std::int32_t cdproduto = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
        // Code 0 means that no product was settled on; the entry of the value is given up without
        // a message here.
        if (cdproduto == 0) throw core::Abort();
        stock::TProduto p;
        if (!p.Select(empresa(), std::int64_t{cdproduto}))
          throw ValidationError(inexistente(f.asString(), "produto"), "cddigitado");
        if (ftela.Ftela.tpentrada.cdtpentrada == 0) lerTipo(static_cast<std::int32_t>(cod(q, "cdtpentrada")));
        const TTpEntrada& t = ftela.Ftela.tpentrada;
        const db::Params pt{{"e", empresa()}, {"t", p.cdtpproduto}};
        // A service comes in only under a type that retains its ISS.
        if (!on(t.boretencaoiss) &&
            TGetSQL::getStr("select boservico from tpproduto where cdempresa=:e and cdtpproduto=:t", pt) == "S")
          throw ValidationError("Não pode lançar \"SERVIÇO\" em nota que o tipo não está configurado a retenção de ISS.",
                                "cddigitado");
        // The checks come before the first write to the row, so a refused product leaves the item
        // as it was.
        A::CheckCdDigitado(t, txt(q, "nudocfiscalicms"), cdproduto);
        stock::TControllerProduto::CheckDados(p, "entrada", true);
        // From here the item's own handlers are suspended. They would reject or overwrite values
        // while the row is half filled in, so what they would do, such as setting
        // `bogerafinanceiro` with the CFOP, is done explicitly.
        db::SuspendHandlers s(it, A::kGrupoItem);
        it.field("cdproduto").setInt64(cdproduto);
        it.field("nmproduto").setString(p.nmproduto);
        // The product's ICMS code, by which the tax rule picks the CFOP.
        it.field("nusticmsproduto").setString(p.nusticms);
        if (!p.cdorigem.empty()) it.field("cdorigem").setString(p.cdorigem);
        it.field("nmunidade").setString(TGetSQL::getStr(
            "select nmunidade from unidade where cdempresa=:e and cdunidade=:u", {{"e", empresa()}, {"u", p.cdunidade}}));
        it.field("cdtpproduto").setInt64(p.cdtpproduto);
        it.field("bolote").setString(
            TGetSQL::getStr("select bolote from tpproduto where cdempresa=:e and cdtpproduto=:t", pt) == "S" ? "S" : "N");
        it.field("bomedicamento").setString(
            TGetSQL::getStr("select bomedicamento from tpproduto where cdempresa=:e and cdtpproduto=:t", pt) == "S" ? "S"
                                                                                                                  : "N");
        const double qt = num(it, "qtitem");
        // A product without a weight counts as 1 per unit: 5 units give a weight of 5, so the
        // spreading of freight by weight has something to work with.
        it.field("psbruto").setDouble(qt * (p.psbruto != 0 ? p.psbruto : 1));
        it.field("psliquido").setDouble(qt * (p.psliquido != 0 ? p.psliquido : 1));
        // The CFOP the type gives for the partner's state, else the header's.
        if (vazio(it, "cdcfop")) {
          std::int32_t cfop = 0;
          const bool st = fiscal::listasFiscais().sticms.boicmssubtrib(p.nusticms);
          // The customer is used only when there is no supplier; that choice selects both the
          // table and the code column of the query.
          const bool cliente = !vazio(q, "cdcliente") && vazio(q, "cdfornecedor");
          const std::string tabela = cliente ? "cliente" : "fornecedor";
          const std::int64_t cduf = TGetSQL::getInt("select cduf from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c",
                                                    {{"e", empresa()}, {"c", cod(q, cliente ? "cdcliente" : "cdfornecedor")}});
          const std::int64_t cdufEmpresa = TGetSQL::getInt("select cduf from empresa where cdempresa=:e", {{"e", empresa()}});
          // For a product under substitution the type's substitution CFOP comes first and the
          // ordinary one serves when it is not set. For other products the ordinary one is used
          // directly.
          if (cduf == cdufEmpresa) cfop = st && t.cdcfopdufsubtrib != 0 ? t.cdcfopdufsubtrib : t.cdcfopduf;
          else cfop = st && t.cdcfopfufsubtrib != 0 ? t.cdcfopfufsubtrib : t.cdcfopfuf;
          if (cfop != 0) {
            it.field("cdcfop").setInt64(cfop);
            it.field("bogerafinanceiro")
                .setString(TGetSQL::getStr("select bogerafinanceiro from cfop where cdcfop=:c", {{"c", cfop}}) == "S" ? "S"
                                                                                                                    : "N");
          }
        }
        // The taxes from the product's tax rule; without one, from the product.
        if (!A::set_dados_fiscais(q, it, t)) {
          for (auto [campo, valor] : {std::pair{"borecuperaicms", &p.borecuperaicms},
                                      std::pair{"borecuperaipi", &p.borecuperaipi},
                                      std::pair{"borecuperapis", &p.borecuperapis},
                                      std::pair{"borecuperacofins", &p.borecuperacofins}})
            it.field(campo).setString(*valor == "S" ? "S" : "N");
          if (p.alicms > 0) it.field("alicms").setDouble(p.alicms);
          // Applied after the rate, so a product marked as free of ICMS ends without rate and
          // value even if a rate is registered.
          if (p.boicms != "S") {
            it.field("alicms").setNull();
            it.field("vlicms").setNull();
          }
          // Rounded to four decimals: 3.14159 becomes 3.1416.
          if (p.alipi > 0) it.field("alipi").setDouble(std::round(p.alipi * 10000) / 10000);
          A::setst(it);
          // Set after setst and only when the situation is still empty, so what setst decided has
          // precedence.
          if (!p.nusticms.empty() && vazio(it, "nusticms")) it.field("nusticms").setString(p.nusticms);
          // PIS and COFINS rates go with the taxed situations only.
          for (auto [nust, al, v] : {std::tuple{"nustpis", "alpis", p.alpis}, std::tuple{"nustcofins", "alcofins", p.alcofins}}) {
            const std::string st = txt(it, nust);
            if (st.empty()) continue;
            // A rate is kept for situations 01 and 02 alone. For the others it is cleared, and an
            // item without a situation is left untouched.
            if ((st == "01" || st == "02") && v > 0) it.field(al).setDouble(v);
            else it.field(al).setNull();
          }
        }
        // Runs whether or not a rule was found, after both ways of filling in the taxes.
        A::ConfigurarPISCOFINS(it, cdproduto);
        // The product's credit base of PIS and COFINS, when it has one.
        const std::string credito =
            core::trimBlanks(TGetSQL::getStr("select cdbccalculocredito from produto where cdempresa=:e and cdproduto=:p",
                                             {{"e", empresa()}, {"p", cdproduto}}));
        if (!credito.empty()) it.field("cdbccalculocredito").setString(credito);
        if (A::AtivarPlConta(t)) {
          // The product's own account comes first and the header's is the fallback; with neither,
          // the item keeps none.
          if (p.cdplconta != 0) {
            it.field("cdplconta").setInt64(p.cdplconta);
            it.field("nuplconta").setString(TGetSQL::getStr("select nunivel from plconta where cdempresa=:e and cdplconta=:c",
                                                            {{"e", empresa()}, {"c", p.cdplconta}}));
          } else if (!vazio(q, "nuplconta")) {
            it.field("nuplconta").setString(txt(q, "nuplconta"));
            it.field("cdplconta").setValue(q.field("cdplconta").value());
          }
        }
        if (A::AtivarCntCusto(t)) {
          // Same precedence as the account: the product's cost centre, then the header's.
          if (p.cdcntcusto != 0) {
            it.field("cdcntcusto").setInt64(p.cdcntcusto);
            it.field("nucntcusto").setString(TGetSQL::getStr(
                "select nunivel from cntcusto where cdempresa=:e and cdcntcusto=:c", {{"e", empresa()}, {"c", p.cdcntcusto}}));
          } else if (!vazio(q, "nucntcusto")) {
            it.field("nucntcusto").setString(txt(q, "nucntcusto"));
          }
        }
      },
      g);
  it.onValidate(
      "cdcfop",
      [this, &q](db::Field& f) {
        if (f.isNull() || core::trimBlanks(f.asString()).empty()) return;
        const auto cd = static_cast<std::int32_t>(f.asInt64());
        // A CFOP the company does not list is refused before any other rule.
        if (listasCompra().Cfop().indice(cd) < 0) throw ValidationError(inexistente(f.asString(), "cfop"), "cdcfop");
        if (TGetSQL::getStr("select boativar from cfop where cdcfop=:c", {{"c", cd}}) != "S")
          throw ValidationError("CFOP está desativado.\rSelecione outro para poder continuar.", "cdcfop");
        TEntrada& e = ftela.Ftela;
        // The check against the partner's state works on the snapshot, which may still hold the
        // partner from before the last change on the header.
        e.cdfornecedor = cod(q, "cdfornecedor");
        e.cdcliente = cod(q, "cdcliente");
        A::ConsistirCFOPUFDestinatario(cd, e);
      },
      g);
  it.onChange(
      "cdcfop",
      [this, &it, &q](db::Field& f) {
        if (f.isNull()) return;
        const auto cd = static_cast<std::int32_t>(f.asInt64());
        const masterdata::TcfopList& cfops = listasCompra().Cfop();
        const int indice = cfops.indice(cd);
        // The CFOP says whether the item works out the interstate rate difference.
        it.field("bodiferencialaliquota").setString(indice >= 0 && cfops[indice].bodiferencialaliquota == "S" ? "S" : "N");
        {
          // The rule line of the product for this CFOP; without one, no PIS or
          // COFINS credit, and the situations the rule engine answers.
          db::SuspendHandlers s(it, A::kGrupoItem);
          // The second call form passes the CFOP, so the rule is looked up for this product under
          // the code just chosen and not under the one it had.
          if (!A::set_dados_fiscais(q, it, ftela.Ftela.tpentrada, cd)) {
            for (auto [borec, al, vl, base, nust] :
                 {std::tuple{"borecuperapis", "alpis", "vlpis", "vlbasepis", "nustpis"},
                  std::tuple{"borecuperacofins", "alcofins", "vlcofins", "vlbasecofins", "nustcofins"}}) {
              // Flag, rate, value and base are reset together for both taxes; clearing the rate
              // alone would leave a value with nothing to justify it.
              it.field(borec).setString("N");
              for (const char* c : {al, vl, base})
                if (!it.field(c).isNull()) it.field(c).setNull();
              it.field(nust).setString("98");
            }
            A::setst(it);
          }
        }
        // These two CFOPs carry no PIS or COFINS on the item. It comes after the rule lookup, so
        // it also removes what the rule has just filled in.
        if (cd == 1910 || cd == 2910) {
          for (const char* c : {"nustpis", "nustcofins", "alpis", "alcofins"})
            if (!it.field(c).isNull()) it.field(c).setNull();
          for (const char* c : {"borecuperapis", "borecuperacofins"}) it.field(c).setString("N");
        }
        // Under these CFOPs neither IPI nor ICMS is recovered, and a fully taxed "00" turns into
        // "90".
        if (cd == 1126 || cd == 2126) {
          it.field("borecuperaipi").setString("N");
          it.field("borecuperaicms").setString("N");
          if (txt(it, "nusticms") == "00") it.field("nusticms").setString("90");
        }
        // A CFOP set up with both ICMS situations gives the one of the
        // company's regime (an exempt "40" stays outside the Simples Nacional).
        if (indice >= 0 && !cfops[indice].nusticms.empty() && !cfops[indice].nusticmssimples.empty()) {
          db::SuspendHandlers s(it, A::kGrupoItem);
          if (simplesNacional()) it.field("nusticms").setString(cfops[indice].nusticmssimples);
          else if (txt(it, "nusticms") != "40") it.field("nusticms").setString(cfops[indice].nusticms);
        }
        it.field("bogerafinanceiro").setString(
            TGetSQL::getStr("select bogerafinanceiro from cfop where cdcfop=:c", {{"c", cd}}) == "S" ? "S" : "N");
        // The first item to have a CFOP gives it to a header that has none. The header's handlers
        // are suspended, as they would otherwise pass the code on to the items in turn.
        if (vazio(q, "cdcfop")) {
          db::SuspendHandlers s(q, A::kGrupoEntrada);
          q.field("cdcfop").setInt64(cd);
        }
      },
      g);
  it.onValidate(
      "qtitem",
      [this, &q](db::Field& f) {
        const double v = f.isNull() ? 0 : f.asDouble();
        if (v < 0) {
          focar("tbsProdutos");
          throw ValidationError("Quantidade de item não pode ser negativo.", "qtitem");
        }
        // A quantity of zero is accepted only for documents of status "06". A null field counts as
        // zero.
        if (v == 0 && txt(q, "nustdocumento") != "06") {
          focar("tbsProdutos");
          throw ValidationError("Quantidade de item não pode ser zero.", "qtitem");
        }
      },
      g);
  // A changed quantity or unit price shows the line's total (unless typed by
  // hand) and the entry's totals at once, the row still being typed.
  auto totalDaLinha = [this, &it](db::Field&) {
    // With `boajustetotal` at "S" the total typed by hand stays. Otherwise 3 units at 2.50 show
    // 7.50 at once.
    if (txt(it, "boajustetotal") != "S")
      it.field("vltotal").setDouble(app::TXRotinas::roundzv(num(it, "qtitem") * num(it, "vlunitario"), true, false));
    // The row is not posted yet, so the variant that counts the item in edit is used; totais()
    // runs after the post.
    totaisEmEdicao();
  };
  // The weights follow the quantity (the freight is spread by them): none for
  // a service, the product's for each unit (as when the product is typed).
  it.onChange(
      "qtitem",
      [&it](db::Field&) {
        const std::int64_t cdproduto = cod(it, "cdproduto");
        // Until a product is chosen there is no unit weight to multiply, so the weights are left
        // alone.
        if (cdproduto == 0) return;
        const db::Params p{{"e", empresa()}, {"p", cdproduto}};
        const bool servico =
            TGetSQL::getStr("select t.boservico from produto p join tpproduto t on t.cdempresa=p.cdempresa and "
                            "t.cdtpproduto=p.cdtpproduto where p.cdempresa=:e and p.cdproduto=:p",
                            p) == "S";
        const double qt = num(it, "qtitem");
        for (const char* c : {"psbruto", "psliquido"}) {
          const double unidade = TGetSQL::getDouble(std::string("select ") + c +
                                                        " from produto where cdempresa=:e and cdproduto=:p",
                                                    p);
          // 4 units of a product with 2.5 per unit weigh 10; without a registered weight they
          // weigh 4, and a service weighs 0.
          it.field(c).setDouble(servico ? 0 : qt * (unidade != 0 ? unidade : 1));
        }
      },
      g);
  it.onChange("qtitem", totalDaLinha, g);
  it.onChange("vlunitario", totalDaLinha, g);
  for (auto [campo, imposto, flag] : {std::tuple{"alicms", "ICMS", &TTpEntrada::boicms},
                                      std::tuple{"alipi", "IPI", &TTpEntrada::boipi},
                                      std::tuple{"alpis", "PIS", &TTpEntrada::bopis},
                                      std::tuple{"alcofins", "COFINS", &TTpEntrada::bocofins}}) {
    // The lambdas live on in the dataset after this loop has ended, so they capture copies of the
    // name, flag and field instead of the loop's own values.
    const std::string nome = imposto;
    const auto bandeira = flag;
    const std::string c = campo;
    // A rate of a tax the type does not carry is refused (the rate before stays).
    it.onValidate(
        campo,
        [this, nome, bandeira, c](db::Field& f) {
          const double v = f.isNull() ? 0 : f.asDouble();
          // Zero and null are accepted even when the type does not carry the tax, and while no
          // type is loaded the rate passes as well.
          if (v > 0 && ftela.Ftela.tpentrada.cdtpentrada != 0 && !on(ftela.Ftela.tpentrada.*bandeira))
            throw ValidationError("Tipo de compra está desativado o imposto " + nome + ".", c);
        },
        g);
    it.onChange(
        campo,
        [&it, c](db::Field& f) {
          const double v = f.isNull() ? 0 : f.asDouble();
          // A rate of zero is stored as null, so "no rate" has a single form. The handlers are
          // suspended for that write, as it would otherwise call this same handler again.
          if (v <= 0 && !f.isNull()) {
            db::SuspendHandlers s(it, A::kGrupoItem);
            it.field(c).setNull();
          }
        },
        g);
  }
  it.onValidate(
      "cdordproducao",
      [](db::Field& f) {
        if (f.isNull() || core::trimBlanks(f.asString()).empty()) return;
        // Checked here; the order is received with the entry when it is saved.
        const std::int64_t st = TGetSQL::getInt(
            "select cdstordproducao from ordproducao where cdempresa=:e and cdordproducao=:c",
            {{"e", empresa()}, {"c", f.asInt64()}});
        if (st == 0) throw ValidationError(inexistente(f.asString(), "ordem produção"), "cdordproducao");
        // Only an explicit "N" on the status refuses the order.
        if (TGetSQL::getStr("select boentrada from stordproducao where cdstordproducao=:s", {{"s", st}}) == "N")
          throw ValidationError("Ordem de Produção " + f.asString() + " está no status " +
                                    TGetSQL::getStr("select nmstordproducao from stordproducao where cdstordproducao=:s",
                                                    {{"s", st}}) +
                                    ".\rNão permite ser inserido em Compra.",
                                "cdordproducao");
      },
      g);
  it.onValidate(
      "vldesconto",
      [&it](db::Field& f) {
        const double v = f.isNull() ? 0 : f.asDouble();
        // The line must keep some value: on a total of 100.00 a discount of 99.99 passes and
        // 100.00 does not. Zero passes even on a line without a total.
        if (v > 0 && v >= num(it, "vltotal"))
          throw ValidationError("Valor do desconto não pode ser maior ou igual ao valor total do produto.", "vldesconto");
      },
      g);
  it.onValidate(
      "vloutdespesa",
      [](db::Field& f) {
        if (!f.isNull() && f.asDouble() < 0)
          throw ValidationError("Valor de outras despesas não pode ser negativo.", "vloutdespesa");
      },
      g);
  it.afterScroll = [this, &it](db::Dataset&) {
    // An empty or closed dataset counts as no medicine, so the lot grid disappears with the last
    // item.
    const bool medicamento = it.active() && !it.isEmpty() && txt(it, "bomedicamento") == "S";
    mostrar("grdlote", medicamento);
    mostrar("tlblote", medicamento);
    // Linking is offered for an item without an outgoing note number under a type that uses
    // outgoing notes. The two actions exclude each other, so unlinking is enabled whenever linking
    // is not.
    const bool vincular = it.active() && !it.isEmpty() && vazio(it, "nusaida") && cod(ds_.qry, "cdtpentrada") != 0 &&
                          on(ftela.Ftela.tpentrada.bosaida);
    habilitar("actvincularsaida", vincular);
    habilitar("actdesvincularsaida", !vincular);
  };
}

// ------------------------------------------------------------------ lots

void TControllerFormEntrada::ligarLotes() {
  db::Query& l = ds_.qryitloteentrada;
  db::Query& it = ds_.qryitentrada;
  l.beforeInsert = [&it](db::Dataset&) {
    // The item is posted first, which runs its checks, so that a lot row does not hang on a
    // product that may still be refused.
    if (it.editing()) it.post();
    if (!it.active() || it.isEmpty()) throw ValidationError(obrigatorio("produto"), "cddigitado");
  };
  l.onNewRecord = [&it](db::Dataset& d) {
    d.field("cdempresa").setInt64(empresa());
    // The lot row is tied to the item under the cursor at the time of the insert; this code is
    // later used to pair screen rows with stored ones.
    d.field("cditentrada").setValue(it.field("cditentrada").value());
    d.field("cditloteentrada").setInt64(persistence::TGerar::GerarCodigo("itloteentrada"));
    ui::TRegistro::set_insert(d);
  };
  l.beforePost = [this](db::Dataset& d) {
    // The lot's quantity is checked on each post; that the lots add up to the item's quantity is
    // checked in Salvar.
    A::check_qtitemLote(tela_, d);
    ui::TRegistro::set_update(d);
  };
}

// ------------------------------------------------------------------ payables

void TControllerFormEntrada::ligarAutpagto() {
  db::Query& a = ds_.qryautpagto;
  db::Query& q = ds_.qry;
  const std::string g = A::kGrupoAutpagto;
  // The payable's account (an expense one) and cost centre.
  a.onValidate(
      "nuplconta", [&a](db::Field& f) { ui::ValidarNuplconta(f, a, 2, "", a.hasField("nmplconta")); }, g);
  a.onValidate(
      "nucntcusto", [&a](db::Field&) { ui::ValidarNucntcusto(a, "", true, a.hasField("nmcntcusto")); }, g);
  a.onNewRecord = [&q](db::Dataset& d) {
    // The defaults are written in silence: the handler of `vlautpagto`, for one, would work out a
    // balance for a row that is still being set up.
    db::SuspendHandlers s(d, A::kGrupoAutpagto);
    d.field("cdempresa").setInt64(empresa());
    d.field("cdentrada").setValue(q.field("cdentrada").value());
    for (const char* c : {"cdfornecedor", "cdtpcobranca", "cdtpag"}) d.field(c).setValue(q.field(c).value());
    // A payable takes the number of the entry, and above it the supplier, collection type and
    // payment means of the header as they are now. Later header changes reach it through the
    // header's handlers.
    d.field("nuautpagto").setValue(q.field("nuentrada").value());
    for (const char* c : {"vlautpagto", "vlbaixa", "vlprevisto", "vldesconto", "vlmulta", "vldevolucao", "vlabatimento",
                          "vlsaldo", "vldeducao", "vlacrescimo", "vljuros", "vlrecebido"})
      d.field(c).setCurrency(Currency{});
    d.field("prmoradiaria").setDouble(0);
    d.field("prmulta").setDouble(0);
    persistence::XRegistro::set_bo_value(d);
    d.field("cdstautpagto").setInt64(persistence::XRegistro::Codigo_status_novo("autpagto"));
  };
  a.beforePost = [this, &q](db::Dataset& d) {
    if (d.state() == State::Insert) {
      // The code is generated at the post, not when the row is opened, so a row that is given up
      // uses none. A code already there is kept.
      if (cod(d, "cdautpagto") == 0) d.field("cdautpagto").setInt64(persistence::TGerar::GerarCodigo("autpagto"));
      // On insert the issue date is the entry's receipt date, whatever was set on the row before.
      d.field("dtemissao").setValue(q.field("dtsaida").value());
    }
    if (!d.field("dtvencimento").isNull() && !q.field("dtemissao").isNull() &&
        d.field("dtvencimento").asDate() < q.field("dtemissao").asDate()) {
      focar("coldtvencimento");
      throw ValidationError("Data de vencimento não pode ser maior do que a data de emissão da nota fiscal.\rAltere a "
                            "data de vencimento para continuar.",
                            "dtvencimento");
    }
    ui::TRegistro::set_update(d);
  };
  // A settled payable (any status but open and partly paid) stays as it is.
  auto aberto = [](db::Dataset& d) {
    const std::int64_t st = cod(d, "cdstautpagto");
    // 0 is a row that has no status yet; with 1 and 4 it makes up the states in which the row may
    // still be changed.
    return st == 0 || st == 1 || st == 4;
  };
  a.beforeEdit = [aberto](db::Dataset& d) {
    // The refusal comes before the row enters edit mode. Salvar takes this handler off for a
    // moment to put a stored balance back on a settled row.
    if (!aberto(d)) throw ValidationError("Contas a pagar quitado não pode ser alterado.");
  };
  a.beforeDelete = [this, aberto](db::Dataset& d) {
    // During a save the rule is lifted, since the save itself may rebuild the payables.
    if (!gravando_ && !aberto(d)) throw ValidationError("Contas a pagar quitado não pode ser excluído.");
  };
  a.onChange(
      "dtvencimento",
      [this, &a](db::Field& f) {
        if (f.isNull()) return;
        db::SuspendHandlers s(a, A::kGrupoAutpagto);
        finance::TAutPagto p;
        // The new due date is the starting point, and the type's flag decides whether the extended
        // date is moved on from it. An extension typed earlier is replaced.
        p.dtprorrogacao = f.asDate();
        p.ProrrogarParaSegunda(ftela.Ftela.tpentrada.bodtprrogacaosegunda);
        a.field("dtprorrogacao").setDate(p.dtprorrogacao);
      },
      g);
  // What was settled of the payable stays settled: the balance is the new
  // value less it.
  a.onChange(
      "vlautpagto",
      [&a](db::Field& f) {
        const Currency v = f.isNull() ? Currency{} : f.asCurrency();
        // Settlements are read from the database, not from the row. A value changed to 500.00 with
        // 200.00 already settled gives a balance of 300.00; a payable without a code has no
        // settlements to look for.
        const Currency pago = cod(a, "cdautpagto") == 0
                                  ? Currency{}
                                  : TGetSQL::getCurr("select coalesce(sum(vlbaixa), 0) from baixa where cdempresa=:e and "
                                                     "cdautpagto=:c",
                                                     {{"e", empresa()}, {"c", cod(a, "cdautpagto")}});
        a.field("vlsaldo").setCurrency(v - pago);
      },
      g);
  // The payment means of the collection type goes with it.
  a.onChange(
      "cdtpcobranca",
      [&a](db::Field& f) {
        if (f.isNull()) return;
        finance::TtpcobrancaList lista;
        lista.Ler("", "", false);
        std::int32_t tpag = 0, tband = 0;
        lista.PreencherTpag(static_cast<std::int32_t>(f.asInt64()), tpag, tband);
        // Zero means that the collection type names no payment means, and the row keeps the one it
        // has.
        if (tpag > 0) a.field("cdtpag").setInt64(tpag);
      },
      g);
  a.afterScroll = [this, &a, aberto](db::Dataset&) {
    const bool tem = a.active() && !a.isEmpty();
    const bool ab = tem && aberto(a);
    const bool editando = ds_.qry.editing();
    // Settling works on stored data, so it is offered for an open payable while the header is not
    // in edit. The grid is the reverse: it can be typed in only during an edit and on an open row.
    habilitar("actbaixarautpagto", ab && !editando);
    if (tem && !vazio(a, "cdstautpagto")) habilitar("actredefinir", ab && !editando);
    if (tela_.has("grdautpagto")) tela_.setReadOnly("grdautpagto", !(ab && editando));
  };
}

namespace {
// The stored item under the cursor of the items.
std::int32_t itemGravado(db::Dataset& it) {
  // Linking and unlinking write to the stored row by SQL, so the item is looked up in the
  // database; being in the dataset is not enough.
  const auto cd = static_cast<std::int32_t>(cod(it, "cditentrada"));
  if (cd == 0 || TGetSQL::getInt("select count(*) from itentrada where cdempresa=:e and cditentrada=:i",
                                 {{"e", empresa()}, {"i", cd}}) == 0)
    throw ValidationError("Salve a compra antes de vincular o item.");
  return cd;
}
}  // namespace

// The type decides which partner is required, but both codes are returned, supplier first, and the
// one that is not used may be 0.
std::pair<std::int64_t, std::int64_t> TControllerFormEntrada::ParceiroSaida() {
  db::Query& q = ds_.qry;
  if (!ftela.Ftela.tpentrada.cdtpentrada) lerTipo(static_cast<std::int32_t>(cod(q, "cdtpentrada")));
  if (ftela.Ftela.tpentrada.tpforncliente == "C") {
    if (cod(q, "cdcliente") == 0) {
      focar("edtcdcliente");
      throw ValidationError("Selecione um cliente antes de selecionar a compra.");
    }
  } else if (cod(q, "cdfornecedor") == 0) {
    focar("edtcdfornecedor");
    throw ValidationError("Selecione um fornecedor antes de selecionar a compra.");
  }
  return {cod(q, "cdfornecedor"), cod(q, "cdcliente")};
}

void TControllerFormEntrada::InserirItensSaida(std::int64_t cdsaida, const std::vector<std::int64_t>& itens) {
  db::Dataset& it = ds_.qryitentrada;
  auto numero = [](std::int64_t saida) {
    return TGetSQL::getInt("select nusaida from saida where cdempresa=:e and cdsaida=:s",
                           {{"e", empresa()}, {"s", saida}});
  };
  // Without chosen items just the number of the outgoing note goes to the current row, which is
  // left in edit for the person to complete.
  if (itens.empty()) {
    if (cdsaida <= 0) return;
    if (it.state() == State::Browse) {
      if (it.isEmpty()) it.append();
      else it.edit();
    }
    it.field("nusaida").setInt64(numero(cdsaida));
    return;
  }
  for (std::int64_t c : itens) {
    invoicing::TITSaida s;
    if (!s.Select(empresa(), c)) continue;
    // A row already being inserted is used for the first item; a row in edit is posted, so its
    // changes are kept, and a new one is opened.
    if (it.state() != State::Insert) {
      if (it.state() == State::Edit) it.post();
      it.append();
    }
    it.field("cditsaida").setInt64(s.cditsaida);
    it.field("cdsaida").setInt64(s.cdsaida);
    it.field("nusaida").setInt64(numero(s.cdsaida));
    // The product code goes before quantity, price and rates, as its handler fills in the row and
    // those values have to replace its proposals. A note item without a typed code uses the
    // product's number.
    it.field("cddigitado").setString(s.cddigitado.empty() ? std::to_string(s.cdproduto) : s.cddigitado);
    // Only what has not come back yet: 10 sold with 4 returned leaves 6.
    const double qt = s.qtitem - s.qtentrada;
    it.field("qtitem").setDouble(qt);
    it.field("vlunitario").setDouble(s.vlunitario);
    // The discount goes in proportion to the quantity: 20.00 on 10 units gives 12.00 for 6. The
    // test on the quantity avoids a division by zero.
    if (s.qtitem != 0) it.field("vldesconto").setCurrency(core::arredondarPar(qt * s.vldesconto.toDouble() / s.qtitem));
    // A rate of zero on the note item leaves the rate that the product's tax rule gave.
    if (s.alicms > 0) it.field("alicms").setDouble(s.alicms);
    if (s.alipi > 0) it.field("alipi").setDouble(s.alipi);
    it.post();
  }
}

bool TControllerFormEntrada::Vincular(std::int32_t cditsaida) {
  if (cditsaida == 0) return false;
  const std::int32_t cditentrada = itemGravado(ds_.qryitentrada);
  const db::Params p{{"e", empresa()}, {"s", cditsaida}, {"i", cditentrada}};
  // The quantity comes from the stored item, because the counters changed below must agree with
  // what is saved and not with an edit in progress.
  const double qtitem = TGetSQL::getDouble("select qtitem from itentrada where cdempresa=:e and cditentrada=:i",
                                           {{"e", empresa()}, {"i", cditentrada}});
  // An item already linked gives its units back to the item it had before it
  // takes the new one's; linked again to the same item, nothing changes.
  const std::int64_t anterior = TGetSQL::getInt(
      "select coalesce(cditsaida, 0) from itentrada where cdempresa=:e and cditentrada=:i",
      {{"e", empresa()}, {"i", cditentrada}});
  // Tested before the availability: the units this item already holds count as returned there, so
  // linking it again to the same item could be refused for lack of quantity.
  if (anterior == cditsaida) return false;
  const double disponivel =
      TGetSQL::getDouble("select coalesce(qtitem, 0) - coalesce(qtentrada, 0) from itsaida where cdempresa=:e and "
                         "cditsaida=:s",
                         {{"e", empresa()}, {"s", cditsaida}});
  // With 10 sold and 7 returned, 3 are available: an item of 3 can be linked, an item of 4 cannot.
  if (disponivel < qtitem)
    throw ValidationError("A quantidade do item da compra (" + core::formatDouble(qtitem, ',') + ") " +
                          "é maior do a quantidade disponível de devolução da nota (" +
                          core::formatDouble(disponivel, ',') + ").");
  {
    // Giving back the old units, changing the link and taking the new ones commit together.
    // Stopped halfway, the count of returned units would no longer match the links.
    db::Transaction tr(session().confire());
    if (anterior != 0)
      tr.execute("update itsaida set qtentrada=coalesce(qtentrada, 0)-:q where cdempresa=:e and cditsaida=:s",
                 {{"q", qtitem}, {"e", empresa()}, {"s", anterior}});
    tr.execute("update itentrada set cditsaida=:s, cdsaida=(select cdsaida from itsaida where cdempresa=:e and "
               "cditsaida=:s), nusaida=(select x.nusaida from saida x join itsaida y on y.cdempresa=x.cdempresa and "
               "y.cdsaida=x.cdsaida where y.cdempresa=:e and y.cditsaida=:s) where cdempresa=:e and cditentrada=:i",
               p);
    tr.execute("update itsaida set qtentrada=coalesce(qtentrada, 0)+:q where cdempresa=:e and cditsaida=:s",
               {{"q", qtitem}, {"e", empresa()}, {"s", cditsaida}});
    tr.commit();
  }
  // The screen is opened again after the commit, since the rows were changed behind the datasets.
  if (abrir) abrir(codigoMostrado());
  return true;
}

bool TControllerFormEntrada::Desvincular() {
  const std::int32_t cditentrada = itemGravado(ds_.qryitentrada);
  const db::Params p{{"e", empresa()}, {"i", cditentrada}};
  // Read before the transaction, because the update below erases the link and with it the
  // knowledge of which note item has to get its units back.
  const std::int64_t cditsaida =
      TGetSQL::getInt("select cditsaida from itentrada where cdempresa=:e and cditentrada=:i", p);
  if (cditsaida == 0) return false;
  const double qtitem = TGetSQL::getDouble("select qtitem from itentrada where cdempresa=:e and cditentrada=:i", p);
  {
    db::Transaction tr(session().confire());
    // Subtracts the same stored quantity that Vincular added, so the two operations cancel out
    // while the item's quantity stays the same.
    tr.execute("update itsaida set qtentrada=coalesce(qtentrada, 0)-:q where cdempresa=:e and cditsaida=:s",
               {{"q", qtitem}, {"e", empresa()}, {"s", cditsaida}});
    tr.execute("update itentrada set cditsaida=null, cdsaida=null, nusaida=null where cdempresa=:e and cditentrada=:i",
               p);
    tr.commit();
  }
  if (abrir) abrir(codigoMostrado());
  return true;
}

bool TControllerFormEntrada::SubstituirProduto(std::int32_t cdproduto) {
  if (cdproduto == 0) return false;
  const auto cditentrada = static_cast<std::int32_t>(cod(ds_.qryitentrada, "cditentrada"));
  // Works on stored rows only, like the linking, because the stock it corrects was moved when the
  // entry was saved.
  if (cditentrada == 0 || TGetSQL::getInt("select count(*) from itentrada where cdempresa=:e and cditentrada=:i",
                                          {{"e", empresa()}, {"i", cditentrada}}) == 0)
    throw ValidationError("Salve a compra antes de substituir o produto.");
  const db::Params p{{"e", empresa()}, {"i", cditentrada}, {"p", cdproduto}, {"d", std::to_string(cdproduto)}};
  {
    db::Transaction tr(session().confire());
    // The stock the item brought in moves from the product it had to the one
    // chosen, and its by-products' issue follows; a lot belongs to its product.
    db::Statement st(tr,
                     "select i.cdproduto, i.qtitem, i.cdcfop, i.vlcustoreal, e.dtsaida, e.nuentrada, i.cditlote, "
                     "(select count(*) from itloteentrada l where l.cdempresa=i.cdempresa and "
                     "l.cditentrada=i.cditentrada) from itentrada i join entrada e on e.cdempresa=i.cdempresa and "
                     "e.cdentrada=i.cdentrada where i.cdempresa=:e and i.cditentrada=:i");
    st.setAll({{"e", empresa()}, {"i", cditentrada}});
    st.execute();
    st.fetch();
    const std::int32_t anterior = st.isNull(0) ? 0 : static_cast<std::int32_t>(st.asInt64(0));
    const double qt = st.isNull(1) ? 0 : st.asDouble(1);
    const std::int32_t cfop = st.isNull(2) ? 0 : static_cast<std::int32_t>(st.asInt64(2));
    const core::Value custo = st.value(3), saida = st.value(4);
    const std::string nuentrada = st.isNull(5) ? std::string() : st.asString(5);
    const bool lote = (!st.isNull(6) && st.asInt64(6) != 0) || st.asInt64(7) > 0;
    // The row's values were copied out above, so the cursor can be closed before the same
    // transaction starts updating.
    st.closeCursor();
    // Leaves the transaction without a commit; nothing has been written up to here.
    if (anterior == cdproduto) return false;
    // Lots are refused before the first update. Both forms count: a lot on the item itself and lot
    // rows of a medicine.
    if (lote) throw ValidationError("Não é possível substituir o produto de um item com lote.");
    tr.execute("update itentrada set cdproduto=:p, cddigitado=:d where cdempresa=:e and cditentrada=:i", p);
    const auto* data = std::get_if<core::Date>(&saida);
    // Stock moves only when the item had a product, the entry has a date and the CFOP is one that
    // moves stock; otherwise just the product code changes.
    if (anterior != 0 && data && listasCompra().Cfop().boestoque(cfop)) {
      const auto* c = std::get_if<core::Currency>(&custo);
      const core::Currency valor = c ? *c : core::Currency();
      stock::SaldoDocumentoEstoque saldo;
      // The same quantity and cost leave one product and enter the other, on the entry's own date.
      // For 5 units worth 50.00 the old product gets -5 and -50.00, the new one 5 and 50.00.
      saldo.somar(anterior, *data, -qt, core::Currency() - valor);
      saldo.somar(cdproduto, *data, qt, valor);
      saldo.gravar(tr, empresa(), "Operação de gravação da compra " + nuentrada + "\r");
      // Runs after the balances, with the new product, so the by-products follow the product the
      // item has from now on.
      stock::TGerarBaixaEstoqueSubProduto::Entrada(tr, {cditentrada}, {{cditentrada, cdproduto, qt, *data}});
    }
    // The purchase order item behind this row takes the same product. Without a link the subselect
    // gives no code and no row is touched.
    tr.execute("update itordcompra o set o.cdproduto=:p, o.cddigitado=:d where o.cdempresa=:e and o.cditordcompra="
               "(select i.cditordcompra from itentrada i where i.cdempresa=:e and i.cditentrada=:i and "
               "i.cditordcompra > 0)",
               p);
    tr.commit();
  }
  if (abrir) abrir(codigoMostrado());
  return true;
}

std::int32_t TControllerFormEntrada::Devolucao(const std::function<std::int32_t(std::int32_t)>& gerar) {
  const std::int32_t cd = codigoMostrado();
  if (cd == 0) return 0;
  const db::Query& q = ds_.qry;
  // The entry counts as a customer's whenever the supplier is empty; table and code column of the
  // next query follow from that.
  const bool cliente = vazio(q, "cdfornecedor");
  const std::string tabela = cliente ? "cliente" : "fornecedor";
  const std::int64_t cduf =
      TGetSQL::getInt("select cduf from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c",
                      {{"e", empresa()}, {"c", cod(q, cliente ? "cdcliente" : "cdfornecedor")}});
  // No state means no partner or one without an address state; the return is not generated and 0
  // is the answer.
  if (cduf == 0) return 0;
  if (on(ftela.Ftela.tpentrada.boretencaoiss))
    throw ValidationError("Não pode fazer devolução de nota fiscal de serviço.");
  // The caller's function makes the return and answers its code. Without a function the answer is
  // 0, the same as for nothing done.
  return gerar ? gerar(cd) : 0;
}

void TControllerFormEntrada::GerarAutpagto() {
  // During an edit the payables are rebuilt in the datasets and saved with the entry. Outside an
  // edit they are generated for the stored entry at once, and the screen is opened again to show
  // them.
  if (ds_.qry.editing()) {
    A::GerarAutpagto_(ds_, ftela.Ftela);
    AplicarAcoes();
    return;
  }
  const std::int32_t cd = codigoMostrado();
  if (cd == 0) return;
  // The snapshot is refreshed first, because the generation below works from it and not from the
  // datasets.
  lerTela();
  if (!ftela.Ftela.GerarAutpagtoTela()) return;
  session().interaction().inform("Contas a Pagar gerada!");
  if (abrir) abrir(cd);
}

// ------------------------------------------------------------------ saving

bool TControllerFormEntrada::Salvar() {
  db::Query& q = ds_.qry;
  if (!q.editing()) return false;
  auto recusar = [this](const char* controle, const std::string& texto, const char* campo = "") {
    focar(controle);
    throw ValidationError(texto, campo);
  };
  // Runs a check and puts the focus on the control it belongs to when the check refuses. Only
  // ValidationError is caught; an Abort passes through without moving the focus.
  auto emFoco = [this](const char* controle, auto&& f) {
    try {
      f();
    } catch (const ValidationError&) {
      focar(controle);
      throw;
    }
  };
  // 1. Pending lot and item rows go through their own checks first.
  if (ds_.qryitloteentrada.editing()) ds_.qryitloteentrada.post();
  if (ds_.qryitentrada.editing()) ds_.qryitentrada.post();
  lerTela();
  TEntrada& e = ftela.Ftela;
  const std::string numero = tela_.has("edtcodigo") && !core::trimBlanks(tela_.text("edtcodigo")).empty()
                                 ? core::trimBlanks(tela_.text("edtcodigo"))
                                 : txt(q, "nuentrada");
  emFoco("edtcodigo", [&] {
    A::ConsistirNotaFiscal(numero);
    A::ConsistirTamanhoNumero(numero, txt(q, "nudocfiscalicms"));
  });
  // The number on screen goes into the snapshot, where the checks that follow look for it; the row
  // gets it in antesDePostarCabecalho.
  e.nuentrada = numero;
  emFoco("edtnuserie", [&] { e.consistirserieu(); });
  if (e.dtemissao.isEmpty()) recusar("edtdtemissao", "Data inválida.", "dtemissao");
  try {
    e.consistiricmssubtrib();
  } catch (const ValidationError& x) {
    // The tab takes the focus before the box, which sits on it; the field named by the error
    // decides between the value and its base.
    focar("tbsTributacao");
    focar(x.field() == "vlicmssubtrib" ? "edtvlicmssubtrib" : "edtvlbaseicmssubtrib");
    throw;
  }
  emFoco("edtnuchavenfe", [&] { A::checknuchavenfe(q, e); });
  try {
    e.CheckCTEMunicipio();
  } catch (const ValidationError&) {
    focar("tbsInformacoesAdicionais");
    throw;
  }
  // Counts the rows of the dataset after the pending one was posted, so an item still being typed
  // is included.
  A::checkInsercaoItens(ds_.qryitentrada.recordCount());
  // A header CFOP that none of the items has is replaced by that of the first item. With the
  // handlers active the write would do the opposite and put the header's code on every item.
  if (e.CfopCabecalhoInexistenteNosItens() && !e.itentrada.empty()) {
    db::SuspendHandlers s(q, A::kGrupoEntrada);
    q.field("cdcfop").setInt64(e.itentrada[0].cdcfop);
  }
  A::checkPlconta(tela_, e.tpentrada, q, ds_.qryitentrada);
  e.CheckPlcontaItentradaAutpagto();
  A::checkCntcusto(tela_, e.tpentrada, q, ds_.qryitentrada);
  if (txt(q, "bodescontoitem") == "S") {
    db::SuspendHandlers s(q, A::kGrupoEntrada);
    // With discounts by item the header holds their sum. The handlers are suspended because the
    // ceiling check and the totals would run against figures that are recalculated a few lines
    // below.
    q.field("vldesconto").setCurrency(e.itentrada.vldesconto());
  }
  A::checkAutpagtoObrigatorio(e, ds_.qryautpagto.recordCount(),
                              TGetSQL::getStr("select nmcondpagto from condpagto where cdempresa=:e and cdcondpagto=:c",
                                              {{"e", empresa()}, {"c", e.cdcondpagto}}));
  // From here the totals, the payment terms and Mostrar do nothing when called through handlers,
  // and settled payables may be deleted by the adjustments.
  gravando_ = true;
  // Resets the flag on whatever way the method is left, including the checks below that throw.
  struct Fim {
    bool& b;
    ~Fim() { b = false; }
  } fim{gravando_};
  // The order matters: the payables are brought in line with the totals, the adjustments work on
  // both, and the snapshot is then read again because the three steps write to the datasets.
  A::Gravartotais(ds_, e);
  A::AtualizarAutPagto(ds_, e, q.state() == State::Insert);
  A::Ajustar(ds_, e);
  lerTela();
  if (txt(q, "bofreteitem") == "S") {
    db::SuspendHandlers s(q, A::kGrupoEntrada);
    // With freight by item the header takes the sum of the items, read from the refreshed
    // snapshot, without starting the totals again.
    q.field("vlfrete").setCurrency(e.itentrada.vlfrete());
  }
  e.checkRateioSubTribItem("nos itens da nota");
  if (txt(q, "boicmsstitem") == "S") {
    db::SuspendHandlers s(q, A::kGrupoEntrada);
    // Substitution by item is taken to the header after checkRateioSubTribItem has accepted the
    // distribution.
    q.field("vlicmssubtrib").setCurrency(e.vlicmssubtrib);
  }
  A::checkapsquitadas(tela_, ds_.qryautpagto);
  emFoco("cbxnudocfiscalicms", [&] {
    e.CheckDocFiscalFornecedorEnergia();
    e.CheckCTETPFRETE();
  });
  emFoco("edtnuserie", [&] { A::CheckSerieComLetraDocfiscalicms01(e); });
  // The lots of a medicine add up to its quantity.
  if (const std::string divergente = TControllerEntrada::LotesMedicamentoDivergentes(e); !divergente.empty()) {
    // The person is told which products do not add up, and the save stops with Abort, so no second
    // message follows.
    session().interaction().inform(divergente);
    throw core::Abort();
  }
  // A stored payable's balance shown on screen is written by the balance
  // service in the save's transaction, not by the row.
  saldosPendentes_.clear();
  {
    db::Dataset& a = ds_.qryautpagto;
    db::SuspendHandlers s(a, A::kGrupoAutpagto);
    // Puts the cursor of the payables back where it was once the loop has gone through them.
    db::DatasetPositionGuard g(a);
    for (a.first(); !a.eof(); a.next()) {
      const auto cd = static_cast<std::int32_t>(cod(a, "cdautpagto"));
      const db::Params p{{"e", empresa()}, {"c", cd}};
      // A payable not stored yet has no balance in the database to respect; its row is inserted
      // with the value it shows.
      if (cd == 0 || TGetSQL::getInt("select count(*) from autpagto where cdempresa=:e and cdautpagto=:c", p) == 0)
        continue;
      // Every stored payable goes on the list, even with an unchanged balance, because its value
      // may have changed.
      saldosPendentes_.push_back(cd);
      const Currency gravado =
          TGetSQL::getCurr("select vlsaldo from autpagto where cdempresa=:e and cdautpagto=:c", p);
      // Equal balances are left alone, so the row is not marked as changed without need.
      if (Currency::fromDouble(num(a, "vlsaldo")) == gravado) continue;
      // The beforeEdit handler refuses settled payables, and these too may need the stored balance
      // back. It is taken off for this edit and restored after the post.
      const auto antes = std::move(a.beforeEdit);
      a.beforeEdit = nullptr;
      a.edit();
      a.field("vlsaldo").setCurrency(gravado);
      a.post();
      a.beforeEdit = antes;
    }
  }
  // The record controller posts the header (its own checks) and applies
  // every dataset with the effects in one transaction.
  gravando_ = false;
  // The last reading of the screen before the apply: the step set in the constructor works from
  // this snapshot.
  lerTela();
  gravando_ = true;
  // Unlocks the controls that a closed period had locked, so they do not stay that way for the
  // entry shown next.
  HabilitarCabecalho(true);
  // The step of the constructor, with the balances, stock and lots, runs inside this call; false
  // means the entry was not saved and nothing after it may run.
  const bool gravou = registro_.Salvar(false);
  gravando_ = false;
  if (!gravou) return false;
  // The box takes the key as the snapshot has it after the checks, which may differ from what was
  // typed.
  if (tela_.has("edtnuchavenfe")) tela_.setText("edtnuchavenfe", e.nuchavenfe);
  TModelEntrada::AtualizarChaveDFE(e);
  const std::int32_t cd = e.cdentrada;
  // The average cost of the products the entry touched (those on it now and
  // those it had), from the earliest date the save moved; a refusal of the
  // replay is shown once the saved entry is on screen again.
  std::vector<std::int32_t> produtos;
  // The stored entry still holds the items from before the save, so a product that was removed or
  // replaced is recalculated as well. Mostrar would overwrite Fdados and must come later.
  for (const TEntrada* x : {&ftela.Ftela, &ftela.Fdados})
    for (const auto& it : x->itentrada) produtos.push_back(it->cdproduto);
  std::exception_ptr recusa;
  try {
    // The entry is already committed at this point: a refusal of the cost calculation does not
    // undo it, and is kept to be thrown after the screen has been refreshed.
    stock::TRecalculoCustoMedio::ExecutarProdutos(produtos);
  } catch (const core::ValidationError&) {
    recusa = std::current_exception();
  }
  // Mostrar returns without doing anything while `gravando_` is set, so the flag had to be cleared
  // before this line.
  if (abrir && cd != 0) abrir(cd);
  else Mostrar();
  if (recusa) std::rethrow_exception(recusa);
  return true;
}

bool TControllerFormEntrada::Excluir() {
  if (codigoMostrado() == 0) return false;
  TEntrada& d = ftela.Fdados;
  // The checks and the deletion step work on the stored entry, so it is loaded if the screen has
  // not done so yet.
  if (d.cdentrada == 0) d.LerTudo(codigoMostrado());
  // The refusals come before the record controller is called: settled payables, titles, fiscal
  // book, related entries and used lots. Up to that point nothing has been deleted.
  if (TEntrada::Existebaixaautpagto(d.cdentrada))
    throw ValidationError("Nota Fiscal não pode ser excluída.\rUm contas a pagar da compra possui baixa.");
  TControllerEntrada::VerificarTitulosExclusao(d.cdentrada);
  A::check_livro_fiscal(d);
  A::check_entrada_relacionada(d);
  A::checkLoteUsado(d);
  const std::int32_t cd = d.cdentrada;
  // Keeps Mostrar from running while the datasets move during the deletion; it would empty Fdados,
  // from which the deletion step takes the entry's code.
  excluindo_ = true;
  bool excluida = false;
  try {
    excluida = registro_.Excluir();
  } catch (...) {
    excluindo_ = false;
    throw;
  }
  excluindo_ = false;
  // The electronic key is removed only after the deletion went through; when the person gives up
  // or it fails, the key stays with the entry.
  if (excluida) A::ExcluirChaveDFE(cd);
  // Runs in both cases, now that the flag is cleared: it shows the entry the dataset moved to, or
  // the same one when nothing was deleted.
  Mostrar();
  return excluida;
}

}  // namespace orvane::receipts
