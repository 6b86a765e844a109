// The header rules of the quotation form: the screen by quotation type, the
// defaults of a new quotation and the checks before its header is posted,
// what the customer, payment terms, billing type, status, representative and
// dates bring or refuse, the header discount and surcharge, the whole-quotation
// computation written back into the rows, and the payment lines.
#include <cmath>
#include <memory>
#include <string>

#include "session/rotina/datahora.h"
#include "session/rotina/rotinas.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "masterdata/customers/controller/dialogos_cliente.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/payment/model/condpagto.h"
#include "platform/db/connection.h"
#include "sales/orders/controller/form_pedido_campos.h"
#include "sales/orders/orm/arredondamento.h"
#include "sales/pricelists/orm/listapreco.h"
#include "sales/quotations/controller/form_orcamento.h"
#include "sales/quotations/model/orcamento.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/detalhes.h"
#include "stock/products/orm/produto.h"
#include "ui/record/classe/lista_codigos.h"
#include "ui/record/classe/registro.h"

namespace orvane::sales {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGetSQL;

bool TControllerFormOrcamento::calado(const std::string& campo) const { return calados_.count(campo) > 0; }

namespace {

db::Params empCod(std::int64_t codigo) { return {{"e", session().cdempresa()}, {"c", codigo}}; }

std::int64_t diasEntre(core::Date de, core::Date ate) {
  const double d = static_cast<double>(ate.dateTime().ms() - de.dateTime().ms()) / 86400000.0;
  return static_cast<std::int64_t>(std::floor(d + 1e-9));
}

}  // namespace

// ---------------------------------------------------------------- events

void TControllerFormOrcamento::instalarEventos() {
  ds_.qry.onNewRecord = [this](db::Dataset& d) { qryNewRecord(d); };
  ds_.qry.beforePost = [this](db::Dataset& d) { qryBeforePost(d); };
  ds_.qry.afterScroll = [this](db::Dataset&) { qryAfterScroll(); };
  instalarRegrasCabecalho();
  instalarRegrasItem();
  ds_.qryorcamentotpag.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdorcamento").setInt64(campos::inteiro(ds_.qry, "cdorcamento"));
    d.field("vlorcamentotpag").setCurrency({});
  };
  ds_.qryorcamentotpag.beforeInsert = [this](db::Dataset&) {
    if (ds_.qry.state() != db::Dataset::State::Insert) return;
    ds_.qry.post();
    ds_.qry.edit();
  };
  ds_.qryorcamentotpag.beforePost = [this](db::Dataset& d) { tpagBeforePost(d); };
  // A payment line's means must be in use; its billing type brings the
  // line's means and card brand.
  ds_.qryorcamentotpag.onValidate(
      "cdtpag", [](db::Field& f) { masterdata::TControllerTpag::ConsistirBoAtivar(f); }, kGrupoCabecalho);
  ds_.qryorcamentotpag.onValidate(
      "cdtpcobranca",
      [this](db::Field& f) {
        if (f.isNull() || f.asInt64() == 0) return;
        db::Query c(session().confire());
        c.setSql("select cdtpag, cdtband from tpcobranca where cdempresa=:e and cdtpcobranca=:c");
        c.setParam("e", session().cdempresa());
        c.setParam("c", f.asInt64());
        c.open();
        if (c.isEmpty()) return;
        db::Dataset& d = ds_.qryorcamentotpag;
        if (campos::inteiro(c, "cdtpag") > 0) d.field("cdtpag").setInt64(campos::inteiro(c, "cdtpag"));
        if (campos::inteiro(c, "cdtband") > 0) d.field("cdtband").setInt64(campos::inteiro(c, "cdtband"));
      },
      kGrupoCabecalho);
  ds_.qryorcamentoentrega.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdorcamento").setInt64(campos::inteiro(ds_.qry, "cdorcamento"));
  };
  ds_.qryorcamentoentrega.beforePost = [](db::Dataset& d) { ui::TRegistro::set_update(d); };
  ds_.qryorcamentoentrega.onValidate(
      "cdmunicipio",
      [this](db::Field& f) {
        db::Dataset& d = ds_.qryorcamentoentrega;
        if (f.isNull() || f.asInt64() == 0) {
          d.field("cduf").setNull();
          return;
        }
        const std::int64_t uf = TGetSQL::getInt("select cduf from municipio where cdmunicipio=:m", {{"m", f.asInt64()}});
        if (uf > 0) d.field("cduf").setInt64(uf);
      },
      kGrupoCabecalho);
}

void TControllerFormOrcamento::DesligarValidacao() {
  if (desligado_++ > 0) return;
  ds_.qry.suspendGroup(kGrupoCabecalho);
  ds_.qrydetail.suspendGroup(kGrupoItem);
  ds_.qryorcamentoentrega.suspendGroup(kGrupoCabecalho);
  ds_.qryorcamentotpag.suspendGroup(kGrupoCabecalho);
}

void TControllerFormOrcamento::LigarValidacao() {
  if (desligado_ == 0 || --desligado_ > 0) return;
  ds_.qry.resumeGroup(kGrupoCabecalho);
  ds_.qrydetail.resumeGroup(kGrupoItem);
  ds_.qryorcamentoentrega.resumeGroup(kGrupoCabecalho);
  ds_.qryorcamentotpag.resumeGroup(kGrupoCabecalho);
}

void TControllerFormOrcamento::instalarRegrasCabecalho() {
  db::Query& q = ds_.qry;
  auto regra = [this, &q](const char* campo, void (TControllerFormOrcamento::*metodo)(db::Field&)) {
    const std::string nome(campo);
    q.onValidate(
        campo,
        [this, nome, metodo](db::Field& f) {
          if (!calado(nome) && ds_.qry.editing()) (this->*metodo)(f);
        },
        kGrupoCabecalho);
  };
  regra("cdcliente", &TControllerFormOrcamento::cabecalhoCliente);
  regra("cdcondpagto", &TControllerFormOrcamento::cabecalhoCondpagto);
  regra("cdtpcobranca", &TControllerFormOrcamento::cabecalhoTpcobranca);
  regra("cdstorcamento", &TControllerFormOrcamento::cabecalhoStatus);
  regra("cdrepresentante", &TControllerFormOrcamento::cabecalhoRepresentante);
  regra("cdtporcamento", &TControllerFormOrcamento::cabecalhoTipo);
  regra("dtemissao", &TControllerFormOrcamento::cabecalhoEmissao);
  regra("dtprventrega", &TControllerFormOrcamento::cabecalhoEntrega);
  regra("nudias", &TControllerFormOrcamento::cabecalhoNudias);
  regra("prdesconto", &TControllerFormOrcamento::cabecalhoPrDesconto);
  regra("vldesconto", &TControllerFormOrcamento::cabecalhoVlDesconto);
  regra("pracrescimo", &TControllerFormOrcamento::cabecalhoPrAcrescimo);
  regra("vlacrescimo", &TControllerFormOrcamento::cabecalhoVlAcrescimo);
  regra("cdtppreco", &TControllerFormOrcamento::cabecalhoTpPreco);
  regra("cdlistapreco", &TControllerFormOrcamento::cabecalhoListaPreco);
  regra("cddigitado", &TControllerFormOrcamento::cabecalhoProduto);
  q.onValidate(
      "bodescontoitem",
      [this](db::Field&) {
        if (!calado("bodescontoitem")) ConfigurarDescontoItem();
      },
      kGrupoCabecalho);
  // The seller and the estimator: an employee whose status allows documents.
  for (auto [cd, nm] : {std::pair{"cdfuncionario", "nmfuncionario"},
                        std::pair{"cdfuncionarioorcamentista", "nmfuncionarioorcamentista"}}) {
    const std::string campo = cd, nome = nm;
    q.onValidate(
        cd,
        [this, campo, nome](db::Field& f) {
          if (calado(campo) || !ds_.qry.editing()) return;
          ui::TFrm::cdfuncionarioonvalidade(ds_.qry, f, fexibe, campo, nome, &tela_);
        },
        kGrupoCabecalho);
  }
  q.onValidate(
      "cdtpag",
      [this](db::Field& f) {
        if (calado("cdtpag") || !ds_.qry.editing()) return;
        masterdata::TControllerTpag::ConsistirBoAtivar(f);
        GerarParcelasTela();
      },
      kGrupoCabecalho);
  q.onValidate(
      "cdtband",
      [this](db::Field&) {
        if (ds_.qry.editing()) GerarParcelasTela();
      },
      kGrupoCabecalho);
  q.onValidate(
      "vlfrete",
      [this](db::Field&) {
        if (ds_.qry.editing() && !ligado("bocalculo")) RecalcularOrcamento();
      },
      kGrupoCabecalho);
  q.onValidate(
      "nucotacao",
      [this](db::Field& f) {
        db::Query& it = ds_.qrydetail;
        if (!it.active() || it.isEmpty()) return;
        db::DatasetPositionGuard g(it);
        DesligarValidacao();
        try {
          for (it.first(); !it.eof(); it.next()) {
            it.edit();
            if (f.isNull() || f.asString().empty()) it.field("nucotacao").setNull();
            else it.field("nucotacao").setString(f.asString());
            it.post();
          }
        } catch (...) {
          LigarValidacao();
          throw;
        }
        LigarValidacao();
      },
      kGrupoCabecalho);
}

// ---------------------------------------------------------------- screen by type

void TControllerFormOrcamento::ConfigurarTipoOrcamento(std::int32_t cdtporcamento) {
  if (cdtporcamento == 0) return;
  TTPOrcamento& t = ftela.Ftela.tporcamento;
  if (!t.Select(session().cdempresa(), cdtporcamento)) t = TTPOrcamento();
  struct Regra {
    std::vector<const char*> controles;
    bool condicao;
  };
  const std::vector<Regra> regras = {
      {{"gbxfrete"}, ligado("bofrete")},
      {{"gbxproduto", "actcreatemetodoprocessoorcamento"}, ligado("boproduto")},
      {{"lblnudias", "edtnudias"}, ligado("bonudias")},
      {{"lblcdtpag", "cbxcdtpag"}, ligado("botpag")},
      {{"lblcdprioridade", "cbxcdprioridade"}, ligado("boprioridade")},
      {{"actgerarcotacao"}, ligado("bogerarcotacao")},
      {{"actGerarCotacaoItorcamento"}, ligado("bogerarcotacaoitorcamento")},
      {{"actanalisecritica"}, ligado("boanalisecritica")},
      {{"lblprmulta", "edtprmulta"}, ligado("boprmulta")},
      {{"lblprmoradiaria", "edtprmoradiaria"}, ligado("boprmoradiaria")},
      {{"lblnudiasrescisao", "edtnudiasrescisao"}, ligado("bonudiasrescisao")},
      {{"lblnudiasmedicao", "edtnudiasmedicao"}, ligado("bonudiasmedicao")},
      {{"lbldstag", "edtdstag"}, ligado("bodstag")},
      {{"lbldstag2", "edtdstag2"}, ligado("bodstag2")},
      {{"lbldstag3", "edtdstag3"}, ligado("bodstag3")},
      {{"lbldstag4", "edtdstag4"}, ligado("bodstag4")},
      {{"lbldstag5", "edtdstag5"}, ligado("bodstag5")},
      {{"lblcdlistapreco", "cbxcdlistapreco"}, ligado("bolistapreco")},
      {{"lblcdrepresentante", "cbxcdrepresentante"},
       ligado("borepresentante") && TGetSQL::getStr("select borepresentante from empresa where cdempresa=:e",
                                                   {{"e", session().cdempresa()}}) == "S"},
      {{"lblnucontrato", "edtnucontrato"}, ligado("bocontrato")},
      {{"lblreferencia", "edtdsreferencia"}, ligado("boclientereferencia")},
      {{"lblcdtransportadora", "edtcdtransportadora"}, ligado("botransportadora")},
      {{"lblvltotalcipi", "edtvltotalcipi"}, ligado("boipi")},
      {{"actrevisao"}, ligado("bonurevisao")},
      {{"lblcdtpcobranca", "cbxcdtpcobranca"}, ligado("botpcobranca")},
      {{"lblcdtppreco", "cbxcdtppreco"}, ligado("botppreco")},
      {{"lblcdtband", "cbxcdtband"}, ligado("botpband")},
      {{"lblnurevisao", "edtnurevisao"}, ligado("bonurevisao")},
      {{"lblnucotacao", "edtnucotacao"}, ligado("bocotacao")},
      {{"lblcdfuncionario", "edtcdfuncionario", "txtnmfuncionario"}, ligado("bofuncionariovendedor") || ligado("bofuncionario")},
      {{"lblcdfuncionarioorcamentista", "edtcdfuncionarioorcamentista", "txtnmfuncionarioorcamentista"},
       ligado("bofuncionarioorcamentista")},
      {{"lblcditcontcliente", "cbxcditcontcliente", "btninserircontato"}, ligado("boitcontcliente")},
      {{"lblvldesconto", "edtvldesconto", "edtprdesconto", "chkbodescontoitem"}, ligado("bodesconto")},
      {{"lblvlacrescimo", "edtvlacrescimo", "edtpracrescimo"}, ligado("boacrescimo")},
      {{"tbsPagamento"}, ligado("botpag")},
      {{"tbsComercial"}, ligado("bocomercial") || ligado("bolistapreco")},
      {{"tbsEntrega"}, ligado("boclienteentrega")},
      {{"tbsObservacao"}, ligado("boobservacao")},
      {{"tbsObservacaoInterna"}, ligado("boobservacaointerna")},
      {{"tbsResumo", "tbsGrafico"}, ligado("bocalculo")},
      {{"pnlcalculo"}, ligado("boitemmaterial") || ligado("boitemperiodicidade")},
      {{"tbsPeriodicidade"}, ligado("boitemperiodicidade")},
      {{"actgerarrequisicaoproducao", "actconsultarequisicaoproducao"}, ligado("bogerarrequisicaoproducao")},
  };
  for (const Regra& r : regras)
    for (const char* c : r.controles) mostrar(c, r.condicao);
  for (auto [acao, opcao] : {std::pair{"actgerarcotacao", "bogerarcotacao"},
                             std::pair{"actGerarCotacaoItorcamento", "bogerarcotacaoitorcamento"},
                             std::pair{"actanalisecritica", "boanalisecritica"}})
    habilitar(acao, ligado(opcao));
  if (ligado("boitemperiodicidade") && tela_.has("tbsPeriodicidade")) tela_.setFocus("tbsPeriodicidade");
  habilitar("edtdtemissao", ligado("bodigitardtemissao"));
  habilitar("edtcdfuncionarioorcamentista", !ligado("boorcamentistausuario"));
  habilitar("edtcdfuncionario", !ligado("bofuncionariousuario"));
  habilitar("cbxcdrepresentante", !ligado("borepresentanteusuario"));
  for (const char* c : {"edtvlacrescimo", "edtpracrescimo"}) habilitar(c, !ligado("boitemacrescimo"));
  // Captions the type gives its labels; the form's own where it gives none.
  // The tag labels always take the type's names.
  const std::pair<const char*, std::pair<const std::string*, const char*>> rotulos[] = {
      {"lbldtprventrega", {&t.dslbldtentrega, "Entrega"}},
      {"lblcdperiodicidade", {&t.nmperiodicidade, "Periodicidade"}},
      {"lblnudias", {&t.dsnudias, "Nº Dias"}},
      {"lblreferencia", {&t.dsreferencia, "Referência"}},
      {"lblcdfuncionarioorcamentista", {&t.dsorcamentista, "Orçamentista"}},
      {"lblcdrepresentante", {&t.dsrepresentante, "Representante"}},
      {"lblcditcontclienteresponsavel", {&t.dsresponsavel, "Responsável"}},
  };
  for (const auto& [rotulo, texto] : rotulos)
    if (tela_.has(rotulo)) tela_.setText(rotulo, texto.first->empty() ? std::string(texto.second) : *texto.first);
  const std::pair<const char*, const std::string*> tags[] = {{"lbldstag", &t.nmdstag},   {"lbldstag2", &t.nmdstag2},
                                                             {"lbldstag3", &t.nmdstag3}, {"lbldstag4", &t.nmdstag4},
                                                             {"lbldstag5", &t.nmdstag5}};
  for (const auto& [rotulo, texto] : tags)
    if (tela_.has(rotulo)) tela_.setText(rotulo, *texto);
  // The representative of the logged-in user, while the header is edited.
  if (ligado("borepresentanteusuario") && ds_.qry.editing()) {
    const std::int64_t r = TGetSQL::getInt(
        "select first 1 cdrepresentante from representante where cdempresa=:e and cdusuario=:u order by cdrepresentante",
        {{"e", session().cdempresa()}, {"u", std::int64_t{session().cdusuario()}}});
    if (r != 0 && campos::inteiro(ds_.qry, "cdrepresentante") != r) ds_.qry.field("cdrepresentante").setInt64(r);
  }
  // The item columns the type shows. The product's cost stays hidden where
  // the user's rights hide it.
  if (colunasItem.mostrar) {
    const std::vector<Regra> colunas = {
        {{"cdtpitorcamento"}, ligado("boitemtp")},
        {{"vlprecoinicial", "vlprecofinal", "nuclassificacaoleilao"}, ligado("boitemprecoinicialfinal")},
        {{"cdcondpagto"}, ligado("boitemcondpagto")},
        {{"cdperiodicidade", "nuperiodicidade"}, ligado("boitemcdperiodicidade")},
        {{"bocertificado"}, ligado("bocertificado")},
        {{"boinftecnica"}, ligado("boinftecnica")},
        {{"nucotacao"}, ligado("bocotacaoitem")},
        {{"cdtpgradevalor"}, ligado("botpgrade")},
        {{"qtlargura1", "qtaltura1", "qtcomprimento1"}, ligado("bomadeira")},
        {{"aliss", "vliss"}, ligado("boiss")},
        {{"vlicmssubtrib", "alicmssubtrib", "almva"}, ligado("boicmssubtrib")},
        {{"cdtpipi"}, ligado("boitemtpipi")},
        {{"cdtpicms"}, ligado("boitemtpicms")},
    };
    for (const Regra& r : colunas)
      for (const char* c : r.controles) colunasItem.mostrar(c, r.condicao);
    for (const char* c : {"vlcustoproduto", "vlcustototal"})
      if (!colunasItem.ocultaPeloDireito || !colunasItem.ocultaPeloDireito(c))
        colunasItem.mostrar(c, ligado("boitemcustoproduto"));
  }
  if (colunasItem.focavel) colunasItem.focavel("qtitem", !ligado("boitemqtpecamultiplo"));
  if (colunasItem.somenteLeitura) colunasItem.somenteLeitura("vlunitario", !ligado("boitemalterarvalor"));
  if (tela_.has("pnl") && !t.nmtporcamento.empty()) tela_.setText("pnl", t.nmtporcamento);
}

void TControllerFormOrcamento::ConfigurarAcoesItem() {
  const bool pode = PodeDetalharItem();
  for (const char* a : {"actdetalhar", "actcreatemetodoprocessoitorcamento", "actcopiaritem", "actduplicaritem",
                        "actatualizarmetodoprocessoitem", "actatualizarmetodoprocessotodos"}) {
    mostrar(a, pode);
    habilitar(a, pode);
  }
  aplicarAcoesItem();
}

bool TControllerFormOrcamento::PodeDetalharItem() const {
  return ligado("bocalculo") && !ds_.qry.editing() && ds_.qrydetail.active() && !ds_.qrydetail.isEmpty();
}

// ---------------------------------------------------------------- new row and post

void TControllerFormOrcamento::qryNewRecord(db::Dataset& ds) {
  DesligarValidacao();
  struct Fim {
    TControllerFormOrcamento& c;
    ~Fim() { c.LigarValidacao(); }
  } fim{*this};
  std::int64_t pendente = registro_.codigoinsercao;
  ui::TRegistro::NewRecord("orcamento", fexibe, "cd", &tela_, "edtcodigo", ds, pendente);
  registro_.codigoinsercao = pendente;
  // A record not saved yet has a placeholder code: the line names none.
  if (tela_.has("pnl")) {
    const std::int64_t cd = campos::inteiro(ds, "cdorcamento");
    tela_.setText("pnl", cd > 0 ? fexibe + " " + std::to_string(cd) : fexibe);
  }
  const std::int64_t tp = registro_.get_tipo_tabela_minumo();
  ftela.Ftela = TOrcamento();
  ftela.Ftela.cdempresa = session().cdempresa();
  ftela.Ftela.cdorcamento = static_cast<std::int32_t>(campos::inteiro(ds, "cdorcamento"));
  if (tp > 0) {
    ds.field("cdtporcamento").setInt64(tp);
    ftela.Ftela.tporcamento.Select(session().cdempresa(), tp);
  }
  const TTPOrcamento& t = tipo();
  if (t.boobservacaocopiar == "S" && !t.dsobservacao.empty()) ds.field("dsobservacao").setString(t.dsobservacao);
  ds.field("nurevisao").setInt64(0);
  ds.field("vltotal").setCurrency({});
  ds.field("vlproduto").setCurrency({});
  const core::Date hoje = app::TXDataHora::DtBanco();
  ds.field("dtemissao").setDate(hoje);
  if (t.nudiasvalidade > 0) ds.field("dtvalidade").setDate(core::Date(hoje.dateTime().addDays(t.nudiasvalidade)));
  const std::int64_t st = persistence::XRegistro::Codigo_status_novo("orcamento");
  ds.field("cdstorcamento").setInt64(st != 0 ? st : 1);
  ds.field("nudias").setInt64(t.nudiasentrega);
  ds.field("dtprventrega").setDate(core::Date(hoje.dateTime().addDays(t.nudiasentrega)));
  if (!t.cdtpfrete.empty()) ds.field("cdtpfrete").setString(t.cdtpfrete);
  ds.field("prmulta").setDouble(TGetSQL::getDouble("select prmulta from empresa where cdempresa=:e",
                                                   {{"e", session().cdempresa()}}));
  ds.field("prmoradiaria").setDouble(TGetSQL::getDouble("select prmoradiaria from empresa where cdempresa=:e",
                                                        {{"e", session().cdempresa()}}));
  const std::int64_t func = TGetSQL::getInt(
      "select first 1 cdfuncionario from funcionario where cdempresa=:e and cdusuario=:u",
      {{"e", session().cdempresa()}, {"u", session().cdusuario()}});
  if (func > 0) ds.field("cdfuncionario").setInt64(func);
  ConfigurarTipoOrcamento(static_cast<std::int32_t>(tp));
  if (tela_.has("edtdtemissao") && tela_.isEnabled("edtdtemissao")) tela_.setFocus("edtdtemissao");
  else if (tela_.has("edtdtvalidade")) tela_.setFocus("edtdtvalidade");
  AtribuirOrcamentista();
}

void TControllerFormOrcamento::AtribuirOrcamentista() {
  db::Query& q = ds_.qry;
  if (!campos::vazio(q, "cdfuncionarioorcamentista")) return;
  db::Query f(session().confire());
  f.setSql(
      "select f.cdfuncionario, f.nmfuncionario, s.nmstfuncionario, s.bogerarinfo from funcionario f left join "
      "stfuncionario s on s.cdstfuncionario=f.cdstfuncionario "
      "where f.cdempresa=:e and f.cdusuario=:u");
  f.setParam("e", session().cdempresa());
  f.setParam("u", session().cdusuario());
  f.open();
  if (f.isEmpty()) return;
  const bool pode = f.field("bogerarinfo").isNull() || f.field("bogerarinfo").asString() == "S";
  if (!pode) {
    session().interaction().inform(
        "Está configurado para associar o funcionário logado ao orçamentista no tipo de orçamento\rmas o "
        "funcionário " +
        f.field("nmfuncionario").asString() + "\restá com status " + f.field("nmstfuncionario").asString() +
        "\rque não permite ser inserido no orçamento.");
    return;
  }
  q.field("cdfuncionarioorcamentista").setInt64(f.field("cdfuncionario").asInt64());
  if (q.hasField("nmfuncionarioorcamentista"))
    q.field("nmfuncionarioorcamentista").setString(f.field("nmfuncionario").asString());
}

void TControllerFormOrcamento::qryBeforePost(db::Dataset& ds) {
  if (ligado("boclienteobrigatorio") && campos::vazio(ds, "cdcliente")) recusar("edtcdcliente", "cliente é um campo obrigatório.");
  if (ligado("bodsobservacaocliente") && ds.state() == db::Dataset::State::Insert && !campos::vazio(ds, "cdcliente")) {
    const std::string obs = ds.field("dsobservacao").isNull() ? std::string() : ds.field("dsobservacao").asString();
    const std::string nota = TGetSQL::getStr("select dsobservacao from cliente where cdempresa=:e and cdcliente=:c",
                                             empCod(campos::inteiro(ds, "cdcliente")));
    if (!nota.empty() && obs.find("Observação do Cliente: ") == std::string::npos)
      ds.field("dsobservacao").setString(obs + "Observação do Cliente: (" + nota + ")\r");
  }
  ui::TRegistro::set_update(ds);
}

void TControllerFormOrcamento::tpagBeforePost(db::Dataset& d) {
  if (d.state() == db::Dataset::State::Insert && campos::inteiro(d, "cdorcamentotpag") == 0)
    d.field("cdorcamentotpag").setInt64(persistence::TGerar::GerarCodigo("orcamentotpag"));
  if (ligado("botpag") && campos::vazio(d, "cdtpag")) {
    if (tela_.has("tbsPagamento")) tela_.setFocus("tbsPagamento");
    recusar("tbvorcamentotpag", "Tipo de Pagamento é um campo obrigatório.");
  }
  if (!campos::vazio(d, "cdtband") &&
      TGetSQL::getStr("select botband from tpag where cdtpag=:c", {{"c", campos::inteiro(d, "cdtpag")}}) != "S") {
    if (tela_.has("tbsPagamento")) tela_.setFocus("tbsPagamento");
    recusar("tbvorcamentotpag", "Tipo de pagamento não permite Bandeira do Cartão.");
  }
  ui::TRegistro::set_update(d);
}

void TControllerFormOrcamento::atualizarContatos() {
  db::Query& c = ds_.qryitcontcliente;
  c.close();
  if (!ds_.qry.active() || campos::vazio(ds_.qry, "cdcliente")) return;
  c.setParam("CDEMPRESA", session().cdempresa());
  c.setParam("CDCLIENTE", campos::inteiro(ds_.qry, "cdcliente"));
  c.open();
}

void TControllerFormOrcamento::qryAfterScroll() {
  if (!ds_.qry.active() || ds_.qry.isEmpty()) return;
  if (consultaAtual) consultaAtual();
  // A quotation shown offers every list row (its customer's own apply as he is chosen).
  if (listasCliente) listasCliente(0, false, false);
  carregarTela(ftela.Ftela);
  carregarListaPreco(campos::inteiro(ds_.qry, "cdlistapreco"));
  ConfigurarTipoOrcamento(static_cast<std::int32_t>(campos::inteiro(ds_.qry, "cdtporcamento")));
  ConfigurarAcoesItem();
  habilitar("actgerarpedido", GerarPedidoHabilitado());
  atualizarContatos();
  aprovados();
  // The price list may be chosen unless the customer's list is fixed.
  habilitar("cbxcdlistapreco", true);
  if (!campos::vazio(ds_.qry, "cdcliente")) {
    const std::string b = TGetSQL::getStr("select bolistaprecoalterar from cliente where cdempresa=:e and cdcliente=:c",
                                          empCod(campos::inteiro(ds_.qry, "cdcliente")));
    habilitar("cbxcdlistapreco", b.empty() || b == "N");
  }
  ConfigurarDescontoItem();
}

void TControllerFormOrcamento::ConfigurarDescontoItem() {
  const bool porItem = ds_.qry.active() && ds_.qry.field("bodescontoitem").asString() == "S";
  for (const char* c : {"edtvldesconto", "edtprdesconto"}) habilitar(c, !porItem);
  if (colunasItem.mostrar && !(colunasItem.marcada && colunasItem.marcada("actexibirdesconto")))
    for (const char* c : {"vldesconto", "prdesconto"}) colunasItem.mostrar(c, porItem);
}

std::string TControllerFormOrcamento::HintCliente() {
  const std::int64_t cd = ds_.qry.active() ? campos::inteiro(ds_.qry, "cdcliente") : 0;
  masterdata::TCliente c;
  return cd != 0 && c.Select(session().cdempresa(), cd) ? c.hint_rzsocial() : std::string();
}

// The screen record from the header row, its items and payment lines from
// their rows; the type stays loaded.
void TControllerFormOrcamento::carregarTela(TOrcamento& o) {
  const TTPOrcamento t = o.tporcamento;
  o.Select(ds_.qry);
  o.cdempresa = session().cdempresa();
  o.tporcamento = t;
  if (o.tporcamento.cdtporcamento != o.cdtporcamento || o.cdtporcamento == 0) o.LerTipo();
  o.itorcamento.Clear();
  if (ds_.qrydetail.active() && !ds_.qrydetail.isEmpty()) {
    db::DatasetPositionGuard g(ds_.qrydetail);
    o.itorcamento.Ler(ds_.qrydetail);
  }
  o.orcamentotpag.Clear();
  if (ds_.qryorcamentotpag.active() && !ds_.qryorcamentotpag.isEmpty()) {
    db::DatasetPositionGuard g(ds_.qryorcamentotpag);
    o.orcamentotpag.Ler(ds_.qryorcamentotpag);
  }
}

void TControllerFormOrcamento::CarregarObjetosTela() {
  carregarTela(ftela.Fdados);
  carregarTela(ftela.Ftela);
  if (ds_.qrydetail.active() && !ds_.qrydetail.isEmpty()) ds_.qrydetail.first();
}

// ---------------------------------------------------------------- the whole quotation

namespace {

// The row takes the record's columns whose value changed.
void atribuirMudancas(const persistence::TPersistentObject& antes, const persistence::TPersistentObject& depois,
                      db::Dataset& ds) {
  bool editando = false;
  for (const persistence::Column* c : depois.meta().columns()) {
    if (c->has(persistence::Ignore) || c->has(persistence::Pk)) continue;
    if (c->get(antes) == c->get(depois)) continue;
    const int idx = ds.fieldIndex(c->name());
    if (idx < 0) continue;
    if (!editando && ds.state() == db::Dataset::State::Browse) ds.edit();
    editando = true;
    db::Field f = ds.field(idx);
    f.setValue(depois.SqlValue(*c));
  }
  if (editando && ds.state() == db::Dataset::State::Edit) ds.post();
}

}  // namespace

void TControllerFormOrcamento::escreverResultado(TOrcamento& o, bool quantidades) {
  db::Query& q = ds_.qry;
  if (!q.editing()) q.edit();
  q.field("vlproduto").setCurrency(o.vlproduto);
  q.field("vlipi").setCurrency(o.vlipi);
  q.field("vltotalcipi").setCurrency(o.vltotalcipi);
  q.field("psbruto").setDouble(o.psbruto);
  q.field("vlacrescimo").setCurrency(o.vlacrescimo);
  q.field("vldesconto").setCurrency(o.vldesconto);
  q.field("vlfrete").setCurrency(o.vlfrete);
  q.field("vlicmssubtrib").setCurrency(o.vlicmssubtrib);
  q.field("vlicms").setCurrency(o.vlicms);
  q.field("vltotal").setCurrency(o.vltotal);
  q.field("prdesconto").setDouble(o.prdesconto);
  q.field("vltroco").setCurrency(o.vltroco);
  if (quantidades) {
    q.field("qtitem").setDouble(o.qtitem);
    q.field("qtaprovado").setDouble(o.qtaprovado);
    q.field("qtcancelada").setDouble(o.qtcancelada);
  }
}

void TControllerFormOrcamento::RecalcularOrcamento() {
  if (!ds_.qry.active() || (ds_.qry.isEmpty() && !ds_.qry.editing())) return;
  db::Query& it = ds_.qrydetail;
  if (it.active() && it.editing()) it.post();
  const int linha = it.active() ? it.recNo() : 0;
  auto eventos = std::make_pair(std::exchange(it.afterPost, nullptr), std::exchange(it.beforePost, nullptr));
  DesligarValidacao();
  auto restaurar = [&] {
    if (linha > 0 && it.active() && linha <= it.recordCount()) it.setRecNo(linha);
    it.afterPost = std::move(eventos.first);
    it.beforePost = std::move(eventos.second);
    LigarValidacao();
  };
  try {
    TOrcamento& o = ftela.Ftela;
    carregarTela(o);
    o.itorcamento.checkCddigitadoEmpty();
    std::vector<TITOrcamento> lidos;
    for (const auto& i : o.itorcamento.items) lidos.push_back(*i);
    o.Calcular();
    int n = 0;
    for (const auto& i : o.itorcamento.items) {
      ++n;
      if (n > it.recordCount()) break;
      it.setRecNo(n);
      atribuirMudancas(lidos[static_cast<std::size_t>(n - 1)], *i, it);
    }
    escreverResultado(o, true);
  } catch (...) {
    restaurar();
    throw;
  }
  restaurar();
}

void TControllerFormOrcamento::GerarParcelasTela() {
  db::Query& q = ds_.qry;
  if (campos::vazio(q, "cdcondpagto") || (campos::vazio(q, "cdtpag") && campos::vazio(q, "cdtpcobranca"))) return;
  TOrcamento& o = ftela.Ftela;
  carregarTela(o);
  if (o.vltotal.isZero()) return;
  TModelOrcamento::GerarDuplicata(o);
  db::Query& pg = ds_.qryorcamentotpag;
  Silencio s(*this, "cdtpag");
  auto antes = std::exchange(pg.beforeInsert, nullptr);
  struct Fim {
    db::Query& pg;
    std::function<void(db::Dataset&)>& antes;
    ~Fim() { pg.beforeInsert = std::move(antes); }
  } fim{pg, antes};
  if (q.state() == db::Dataset::State::Insert) {
    q.post();
    q.edit();
  }
  pg.first();
  while (!pg.isEmpty()) pg.deleteRecord();
  for (const auto& l : o.orcamentotpag.items) {
    pg.append();
    pg.field("cdorcamentotpag").setInt64(l->cdorcamentotpag);
    if (l->cdtpag) pg.field("cdtpag").setInt64(l->cdtpag);
    if (l->cdtband) pg.field("cdtband").setInt64(l->cdtband);
    if (l->cdtpcobranca) pg.field("cdtpcobranca").setInt64(l->cdtpcobranca);
    pg.field("dtprorrogacao").setDate(l->dtprorrogacao);
    pg.field("vlorcamentotpag").setCurrency(l->vlorcamentotpag);
    pg.post();
  }
}

bool TControllerFormOrcamento::ConferirParcelas() {
  if (!ds_.qry.active() || ds_.qry.isEmpty()) return false;
  const std::int64_t cd = campos::inteiro(ds_.qry, "cdorcamento");
  TOrcamento o;
  if (!o.Select(session().cdempresa(), cd)) return false;
  o.orcamentotpag.Ler("cdorcamento=" + std::to_string(cd), "cdorcamentotpag", false);
  const Currency soma = o.orcamentotpag.vlorcamentotpag();
  if (soma == o.vltotal + o.vltroco) return false;
  TModelOrcamento::GerarDuplicata(o);
  // The stored lines go and the new ones come in one step.
  db::Transaction tr(session().confire());
  tr.execute("delete from orcamentotpag where cdempresa=:e and cdorcamento=:c", empCod(cd));
  for (const auto& l : o.orcamentotpag.items) {
    l->AtribuirInsercao();
    tr.execute(l->SQLInsert(), l->AllParams());
  }
  tr.commit();
  Abrir(cd);
  return true;
}

// ---------------------------------------------------------------- header fields

void TControllerFormOrcamento::cabecalhoCliente(db::Field& f) {
  db::Query& q = ds_.qry;
  if (f.isNull() || f.asInt64() == 0) {
    for (const char* c : {"nmcliente", "rzsocial"})
      if (q.hasField(c)) q.field(c).setNull();
    if (listasCliente) listasCliente(0, false, false);
    atualizarContatos();
    return;
  }
  db::Query c(session().confire());
  c.setSql(
      "select c.nmcliente, c.rzsocial, c.cdtpag, c.cdtpcobranca, c.cdtpclientecompra, c.cduf, c.cdrepresentante, "
      "c.cdlistapreco, c.bolistaprecoalterar, s.nmstcliente, s.bogerarinfo, u.alicms from cliente c "
      "left join stcliente s on s.cdempresa=c.cdempresa and s.cdstcliente=c.cdstcliente "
      "left join uf u on u.cduf=c.cduf where c.cdempresa=:e and c.cdcliente=:c");
  c.setParam("e", session().cdempresa());
  c.setParam("c", f.asInt64());
  c.open();
  if (c.isEmpty()) recusar("edtcdcliente", "Código " + f.asString() + " inexistente na tabela Cliente");
  if (!c.field("bogerarinfo").isNull() && c.field("bogerarinfo").asString() == "N")
    recusar("edtcdcliente", "Cliente está no status " + c.field("nmstcliente").asString() +
                                "\rque não permite ser inserido na " + fexibe + ".");
  // A customer with payment terms or collection types of his own is offered those only.
  if (listasCliente) {
    masterdata::TCliente cliente;
    cliente.Select(session().cdempresa(), f.asInt64());
    listasCliente(f.asInt64(), masterdata::TModelCliente::setrestricao(cliente, "condpagto"),
                  masterdata::TModelCliente::setrestricao(cliente, "tpcobranca"));
  }
  if (q.hasField("nmcliente")) q.field("nmcliente").setString(c.field("nmcliente").asString());
  if (q.hasField("rzsocial")) q.field("rzsocial").setString(c.field("rzsocial").asString());
  if (campos::inteiro(c, "cdtpag") != 0) q.field("cdtpag").setInt64(campos::inteiro(c, "cdtpag"));
  if (campos::inteiro(c, "cdtpcobranca") != 0) q.field("cdtpcobranca").setInt64(campos::inteiro(c, "cdtpcobranca"));
  const std::int64_t ufEmpresa =
      TGetSQL::getInt("select cduf from empresa where cdempresa=:e", {{"e", session().cdempresa()}});
  double alicms = std::round(campos::num(c, "alicms") * 10000.0) / 10000.0;
  if (campos::inteiro(c, "cdtpclientecompra") == 1 && campos::inteiro(c, "cduf") != ufEmpresa) alicms = 18;
  q.field("alicms").setDouble(alicms);
  if (campos::inteiro(c, "cdrepresentante") != 0) q.field("cdrepresentante").setInt64(campos::inteiro(c, "cdrepresentante"));
  if (campos::inteiro(c, "cdlistapreco") != 0) {
    q.field("cdlistapreco").setInt64(campos::inteiro(c, "cdlistapreco"));
    const std::string b = c.field("bolistaprecoalterar").isNull() ? "" : c.field("bolistaprecoalterar").asString();
    habilitar("cbxcdlistapreco", b.empty() || b == "N");
  }
  atualizarContatos();
}

void TControllerFormOrcamento::cabecalhoCondpagto(db::Field& f) {
  if (f.isNull() || f.asInt64() == 0) return;
  db::Query c(session().confire());
  c.setSql(
      "select s.nmstcondpagto, s.bogerarpedido from condpagto c left join stcondpagto s on "
      "s.cdstcondpagto=c.cdstcondpagto where c.cdempresa=:e and c.cdcondpagto=:c");
  c.setParam("e", session().cdempresa());
  c.setParam("c", f.asInt64());
  c.open();
  if (!c.isEmpty() && !c.field("bogerarpedido").isNull() && c.field("bogerarpedido").asString() == "N")
    recusar("cbxcdcondpagto", "Condição de Pagamento está no status " + c.field("nmstcondpagto").asString() +
                                  "\rque não permite ser inserido no " + fexibe + ".");
  GerarParcelasTela();
}

void TControllerFormOrcamento::cabecalhoTpcobranca(db::Field& f) {
  db::Query& q = ds_.qry;
  if (!f.isNull() && f.asInt64() != 0) {
    db::Query c(session().confire());
    c.setSql("select cdtpag, cdtband from tpcobranca where cdempresa=:e and cdtpcobranca=:c");
    c.setParam("e", session().cdempresa());
    c.setParam("c", f.asInt64());
    c.open();
    if (!c.isEmpty()) {
      if (campos::inteiro(c, "cdtpag") > 0) q.field("cdtpag").setInt64(campos::inteiro(c, "cdtpag"));
      if (campos::inteiro(c, "cdtband") > 0 && q.hasField("cdtband")) q.field("cdtband").setInt64(campos::inteiro(c, "cdtband"));
    }
  }
  TControllerComercialOrcamento::qryCDTPCOBRANCAValidate(q, ds_.qrydetail, ftela.Ftela);
  GerarParcelasTela();
}

void TControllerFormOrcamento::cabecalhoStatus(db::Field& f) {
  if (f.isNull()) return;
  db::Query c(session().confire());
  c.setSql("select nmstorcamento, boativar from storcamento where cdempresa=:e and cdstorcamento=:c");
  c.setParam("e", session().cdempresa());
  c.setParam("c", f.asInt64());
  c.open();
  if (c.isEmpty()) throw core::ValidationError("Status " + f.asString() + " inexistente.");
  if (c.field("boativar").isNull() || c.field("boativar").asString() != "S")
    throw core::ValidationError("Status " + f.asString() + " - " + c.field("nmstorcamento").asString() +
                                " está desativado.");
}

void TControllerFormOrcamento::cabecalhoRepresentante(db::Field& f) {
  if (f.isNull() || f.asInt64() == 0) return;
  db::Query c(session().confire());
  c.setSql(
      "select s.nmstrepresentante, s.bogerarpedido from representante r left join strepresentante s on "
      "s.cdempresa=r.cdempresa and s.cdstrepresentante=r.cdstrepresentante where r.cdempresa=:e and "
      "r.cdrepresentante=:c");
  c.setParam("e", session().cdempresa());
  c.setParam("c", f.asInt64());
  c.open();
  if (!c.isEmpty() && !c.field("nmstrepresentante").isNull() &&
      (c.field("bogerarpedido").isNull() || c.field("bogerarpedido").asString() != "S"))
    recusar("cbxcdrepresentante", "Representante está no status " + c.field("nmstrepresentante").asString() +
                                      "\rque não permite ser inserido no " + fexibe + ".");
}

void TControllerFormOrcamento::cabecalhoTipo(db::Field& f) {
  if (f.isNull() || f.asInt64() == 0) return;
  ConfigurarTipoOrcamento(static_cast<std::int32_t>(f.asInt64()));
  db::Query& q = ds_.qry;
  const TTPOrcamento& t = tipo();
  if (t.boobservacaocopiar == "S") q.field("dsobservacao").setString(t.dsobservacao);
  if (!t.cdtpfrete.empty()) q.field("cdtpfrete").setString(t.cdtpfrete);
  const db::Params empresa{{"e", session().cdempresa()}};
  q.field("prmulta").setDouble(TGetSQL::getDouble("select prmulta from empresa where cdempresa=:e", empresa));
  q.field("prmoradiaria").setDouble(TGetSQL::getDouble("select prmoradiaria from empresa where cdempresa=:e", empresa));
  AtribuirOrcamentista();
  // The taxes the type does not carry leave the items: ICMS only on a stored
  // quotation, ISS only where an item has a rate.
  db::Query& it = ds_.qrydetail;
  if (!it.active() || it.isEmpty()) return;
  struct Taxa {
    const std::string TTPOrcamento::*marca;
    const char* aliquota;
    bool naInclusao;
  };
  for (const Taxa& x : {Taxa{&TTPOrcamento::boicms, "alicms", false}, Taxa{&TTPOrcamento::boipi, "alipi", true},
                        Taxa{&TTPOrcamento::boiss, "aliss", true}}) {
    if (t.*x.marca == "S" || (!x.naInclusao && q.state() == db::Dataset::State::Insert)) continue;
    db::DatasetPositionGuard g(it);
    for (it.first(); !it.eof(); it.next()) {
      if (std::string(x.aliquota) == "aliss" && campos::num(it, "aliss") == 0) continue;
      it.edit();
      it.field(x.aliquota).setNull();
      it.post();
    }
  }
}

void TControllerFormOrcamento::cabecalhoEmissao(db::Field& f) {
  if (f.isNull()) return;
  ds_.qry.field("dtvalidade").setDate(core::Date(f.asDate().dateTime().addDays(tipo().nudiasvalidade)));
}

void TControllerFormOrcamento::cabecalhoEntrega(db::Field& f) {
  db::Query& q = ds_.qry;
  if (f.isNull() || q.field("dtemissao").isNull()) return;
  {
    Silencio s(*this, "nudias");
    q.field("nudias").setInt64(diasEntre(q.field("dtemissao").asDate(), f.asDate()));
  }
  // The items follow the header's delivery date.
  db::Query& it = ds_.qrydetail;
  if (!it.active() || it.isEmpty()) return;
  db::DatasetPositionGuard g(it);
  for (it.first(); !it.eof(); it.next()) {
    it.edit();
    it.field("dtprventrega").setDate(f.asDate());
    it.post();
  }
}

void TControllerFormOrcamento::cabecalhoNudias(db::Field& f) {
  db::Query& q = ds_.qry;
  if (q.field("dtemissao").isNull()) return;
  const std::int64_t dias = f.isNull() ? 0 : f.asInt64();
  const core::Date alvo(q.field("dtemissao").asDate().dateTime().addDays(dias));
  if (!q.field("dtprventrega").isNull() && q.field("dtprventrega").asDate() == alvo) return;
  Silencio s(*this, "dtprventrega");
  q.field("dtprventrega").setDate(alvo);
}

void TControllerFormOrcamento::cabecalhoPrDesconto(db::Field& f) {
  db::Query& q = ds_.qry;
  if (ds_.qrydetail.active() && ds_.qrydetail.editing()) ds_.qrydetail.post();
  const double pr = f.isNull() ? 0 : f.asDouble();
  if (pr < 0 || pr > 100) recusar("edtprdesconto", "Percentual de desconto deve estar entre 0 e 100.");
  {
    Silencio s(*this, "vldesconto");
    q.field("vldesconto")
        .setCurrency(Currency::fromDouble(app::TXRotinas::roundzv(pr * campos::moeda(q, "vlproduto").toDouble() / 100.0, true, true)));
  }
  RecalcularOrcamento();
}

void TControllerFormOrcamento::cabecalhoVlDesconto(db::Field& f) {
  db::Query& q = ds_.qry;
  if (ds_.qrydetail.active() && ds_.qrydetail.editing()) ds_.qrydetail.post();
  const Currency v = f.isNull() ? Currency() : f.asCurrency();
  const Currency produto = campos::moeda(q, "vlproduto");
  // Spread over the items, a discount past their value would take them below nothing.
  if (v < Currency()) recusar("edtvldesconto", "Valor de desconto não pode ser negativo.");
  if (v > produto) recusar("edtvldesconto", "Valor de desconto não pode ser maior do que o valor dos produtos.");
  {
    Silencio s(*this, "prdesconto");
    if (produto.isZero()) q.field("prdesconto").setDouble(0);
    else {
      const double pr = v.toDouble() * 100.0 / produto.toDouble();
      if (std::fabs(pr - campos::num(q, "prdesconto")) > 1e-9) q.field("prdesconto").setDouble(pr);
    }
  }
  if (!ligado("bocalculo")) RecalcularOrcamento();
}

void TControllerFormOrcamento::cabecalhoPrAcrescimo(db::Field& f) {
  db::Query& q = ds_.qry;
  const double pr = f.isNull() ? 0 : f.asDouble();
  // The nearest cent of the decimal product, a half cent to the even one.
  q.field("vlacrescimo").setCurrency(centavo(ld(campos::moeda(q, "vlproduto")) * static_cast<long double>(pr) / 100.0L));
}

void TControllerFormOrcamento::cabecalhoVlAcrescimo(db::Field& f) {
  db::Query& q = ds_.qry;
  if (ds_.qrydetail.active() && ds_.qrydetail.editing()) ds_.qrydetail.post();
  const Currency v = f.isNull() ? Currency() : f.asCurrency();
  if (v < Currency()) recusar("edtvlacrescimo", "Valor de acréscimo não pode ser negativo.");
  if (v > campos::moeda(q, "vltotal")) recusar("edtvlacrescimo", "Valor de acréscimo não pode ser maior do que o valor total.");
  {
    Silencio s(*this, "pracrescimo");
    const Currency produto = campos::moeda(q, "vlproduto");
    const double pr = produto.isZero() ? 0 : v.toDouble() * 100.0 / produto.toDouble();
    if (std::fabs(pr - campos::num(q, "pracrescimo")) > 1e-9) q.field("pracrescimo").setDouble(pr);
  }
  if (!ligado("bocalculo")) RecalcularOrcamento();
}

// ---------------------------------------------------------------- price type, price list, main product

void TControllerFormOrcamento::cabecalhoTpPreco(db::Field& f) {
  const std::int64_t t = f.isNull() ? 0 : f.asInt64();
  const char* coluna = t == 1 ? "vlvenda" : t == 2 ? "vlatacado" : t == 3 ? "vlprazo" : nullptr;
  if (!coluna) return;
  // Each item row is edited and posted, so its price and post rules run.
  persistence::AtualizarPrecoProdutos(ds_.qrydetail, coluna);
}

TListaPreco& TControllerFormOrcamento::listapreco() {
  if (!listapreco_) listapreco_ = std::make_unique<TListaPreco>();
  return *listapreco_;
}

void TControllerFormOrcamento::carregarListaPreco(std::int64_t cdlistapreco) {
  TListaPreco& l = listapreco();
  if (cdlistapreco == 0) {
    l = TListaPreco();
    return;
  }
  if (l.cdlistapreco == cdlistapreco) return;
  if (!l.Select(session().cdempresa(), cdlistapreco)) {
    l = TListaPreco();
    return;
  }
  l.itlistapreco.Ler(static_cast<std::int32_t>(cdlistapreco), "cdlistapreco");
}

void TControllerFormOrcamento::cabecalhoListaPreco(db::Field& f) {
  // A list changed on screen is read again, lines and all.
  listapreco() = TListaPreco();
  carregarListaPreco(f.isNull() ? 0 : f.asInt64());
}

void TControllerFormOrcamento::cabecalhoProduto(db::Field& f) {
  db::Query& q = ds_.qry;
  const std::string digitado = f.isNull() ? std::string() : core::trimBlanks(f.asString());
  const std::int32_t cd = digitado.empty() ? 0 : stock::TControllerProduto::CodigoProdutoDigitado(digitado);
  if (cd == 0) {
    q.field("cdproduto").setNull();
    if (q.hasField("nmproduto")) q.field("nmproduto").setNull();
    return;
  }
  stock::TProduto p;
  if (!p.Select(session().cdempresa(), cd)) recusar("edtcddigitado", "Código " + digitado + " inexistente na tabela PRODUTO");
  stock::TControllerProduto::CheckDados(p, "orcamento", true);
  q.field("cdproduto").setInt64(p.cdproduto);
  if (q.hasField("nmproduto")) q.field("nmproduto").setString(p.nmproduto);
  InserirItensEstruturaProduto(p.cdproduto);
}

void TControllerFormOrcamento::InserirItensEstruturaProduto(std::int32_t cdproduto) {
  stock::TitprodutomaterialList estrutura;
  estrutura.Ler(cdproduto, "cdproduto");
  if (estrutura.empty()) return;
  db::Query& i = ds_.qrydetail;
  if (i.editing()) i.post();
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Produto", 1);
  if (progresso) progresso->setMax(0, static_cast<double>(estrutura.items.size()));
  for (const auto& m : estrutura.items) {
    const Currency venda = TGetSQL::getCurr("select vlvenda from produto where cdempresa=:e and cdproduto=:c",
                                            empCod(m->cdprodutomaterial));
    i.append();
    // The typed code brings the product and its price as it does when a person types it.
    i.field("cddigitado").setString(m->cddigitado.empty() ? std::to_string(m->cdprodutomaterial) : m->cddigitado);
    i.field("cdproduto").setInt64(m->cdprodutomaterial);
    if (m->cdmaterial != 0) i.field("cdmaterial").setInt64(m->cdmaterial);
    i.field("alicms").setDouble(m->alicms);
    i.field("alipi").setDouble(m->alipi);
    i.field("alpis").setDouble(m->alpis);
    i.field("alcofins").setDouble(m->alcofins);
    if (!m->dsformula.empty()) i.field("dsformula").setString(m->dsformula);
    if (!m->dsobservacao.empty()) i.field("dsobservacao").setString(m->dsobservacao);
    i.field("qtitem").setDouble(m->qtitem);
    i.field("qtpeca").setDouble(m->qtpeca);
    i.field("vlunitario").setCurrency(venda);
    i.field("vltotal").setCurrency(Currency::fromDouble(venda.toDouble() * m->qtitem));
    i.post();
    if (progresso) progresso->step(0, m->cddigitado);
  }
}

void TControllerFormOrcamento::FiltrarRepresentantes(bool somenteAtivos) {
  db::Query* r = ds_.qryrepresentante;
  if (!r) return;
  if (somenteAtivos)
    r->setFilterPredicate([](const db::Dataset& d) {
      return d.hasField("bogerarinfo") && !d.field("bogerarinfo").isNull() && d.field("bogerarinfo").asString() == "S";
    });
  else
    r->setFilterPredicate({});
  r->setFiltered(somenteAtivos);
}

// ---------------------------------------------------------------- contacts, delivery address, openers

namespace {

EnderecoEntregaCliente& escolhaEntrega() {
  static EnderecoEntregaCliente e;
  return e;
}

}  // namespace

void setEnderecoEntregaCliente(EnderecoEntregaCliente dialogo) { escolhaEntrega() = std::move(dialogo); }

void TControllerFormOrcamento::ContatoInserido(std::int64_t cditcontcliente) {
  atualizarContatos();
  if (cditcontcliente > 0 && ds_.qry.editing()) ds_.qry.field("cditcontcliente").setInt64(cditcontcliente);
}

bool TControllerFormOrcamento::LocalizarEnderecoEntrega() {
  if (!ds_.qry.editing() || campos::vazio(ds_.qry, "cdcliente") || !escolhaEntrega()) return false;
  const std::int32_t cd = escolhaEntrega()(campos::inteiro(ds_.qry, "cdcliente"));
  if (cd == 0) return false;
  db::Query& e = ds_.qryorcamentoentrega;
  if (!e.active()) e.open();
  masterdata::TModelClienteEntrega::AtribuirClienteEntrega(cd, e);
  return true;
}

bool TControllerFormOrcamento::BuscarEnderecoCep() {
  db::Query& e = ds_.qryorcamentoentrega;
  if (!ds_.qry.editing() || !e.active() || (e.isEmpty() && !e.editing())) return false;
  if (e.state() == db::Dataset::State::Browse) e.edit();
  return persistence::XRegistro::ConsistirCep(e, "");
}

void TControllerFormOrcamento::FiltrarPeriodicidade() {
  db::Query& p = ds_.qryitorcamentoperiodicidade;
  const std::int64_t item =
      ds_.qrydetail.active() && !ds_.qrydetail.isEmpty() ? campos::inteiro(ds_.qrydetail, "cditorcamento") : -1;
  if (p.editing()) p.post();
  p.setFilterPredicate(
      [item](const db::Dataset& d) { return !d.field("cditorcamento").isNull() && d.field("cditorcamento").asInt64() == item; });
  p.setFiltered(true);
}

std::pair<std::string, std::int64_t> TControllerFormOrcamento::AbrirDoCabecalho(const std::string& tabela) const {
  const db::Query& q = ds_.qry;
  if (!q.active() || q.isEmpty() || q.editing()) return {};
  const std::string campo = "cd" + tabela;
  if (!q.hasField(campo) || q.field(campo).isNull()) return {};
  return {tabela, q.field(campo).asInt64()};
}

}  // namespace orvane::sales
