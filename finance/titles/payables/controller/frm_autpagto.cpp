/*
 * Applies the rules of the payables screen to its dataset and its controls, on top of the
 * behaviour shared with other title screens. LigarCampos attaches checks that run as fields
 * change, while Salvar and AntesGravar check the record as a whole. RegistroMudou loads the
 * current row into a mirror object and then refreshes the actions through RegrasAcoes. Company
 * options are cached in cfg_, so AplicarEmpresa has to run again after a change of company, or the
 * rules keep following the old one.
 */
#include "finance/titles/payables/controller/frm_autpagto.h"

#include "session/classe/sessao.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/settlements/model/baixa.h"
#include "finance/titles/payables/controller/autpagto.h"
#include "finance/titles/payables/orm/tpcobranca.h"
#include "finance/titles/payables/orm/valores.h"
#include "session/company/orm/empresa_detalhe.h"
#include "masterdata/payment/model/condpagto.h"
#include "masterdata/suppliers/model/fornecedor.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/widgets/formsurface.h"
#include "ui/record/classe/registro.h"
#include "ui/record/classe/servicos_contabeis.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGetSQL;


// The company options are read during construction, so the rules already have them before
// AplicarEmpresa is called. The shared base receives the key column and the function that
// recalculates a payable's balance.
TControllerFrmAutpagto::TControllerFrmAutpagto(db::Dataset& qry, platform::widgets::FormSurface& tela,
                                               TelaAutpagto telaAutpagto)
    : TControllerFrmTitulo(qry, tela, std::move(telaAutpagto), "cdautpagto", 2, &BalanceService::recalcularAutpagto),
      cfg_(LerConfig()) {}

TControllerFrmAutpagto::~TControllerFrmAutpagto() = default;

// The left joins keep the title in the result when a link is empty. USUARIO is joined four times,
// once for each user the title records: settlement, approval, financial approval and payment
// authorisation. NUENTRADA and NUSAIDA come from the linked documents and are null without one,
// which RegistroMudou uses to choose its label.
std::string TControllerFrmAutpagto::SqlAutpagto() {
  return "SELECT A.*,U.NMUSUARIO,AP.NMUSUARIO NMUSUARIOAPROVACAO,AF.NMUSUARIO NMUSUARIOAPROVACAOFINANCEIRO,"
         "AA.NMUSUARIO NMUSUARIOAUTPAGTO,NMPLCONTA,NUENTRADA,SAIDA.NUSAIDA,F.NMFORNECEDOR,C.NMCNTCUSTO,"
         "FUNCIONARIO.NMFUNCIONARIO,TPAG.NMTPAG FROM AUTPAGTO A "
         "LEFT JOIN FUNCIONARIO ON FUNCIONARIO.CDEMPRESA=A.CDEMPRESA AND FUNCIONARIO.CDFUNCIONARIO=A.CDFUNCIONARIO "
         "LEFT JOIN PLCONTA ON PLCONTA.CDEMPRESA=A.CDEMPRESA AND PLCONTA.CDPLCONTA=A.CDPLCONTA "
         "LEFT JOIN CNTCUSTO C ON C.CDEMPRESA=A.CDEMPRESA AND C.CDCNTCUSTO=A.CDCNTCUSTO "
         "LEFT JOIN ENTRADA ON ENTRADA.CDEMPRESA=A.CDEMPRESA AND ENTRADA.CDENTRADA=A.CDENTRADA "
         "LEFT JOIN SAIDA ON SAIDA.CDEMPRESA=A.CDEMPRESA AND SAIDA.CDSAIDA=A.CDSAIDA "
         "LEFT JOIN USUARIO U ON U.CDUSUARIO=A.CDUSUARIOBAIXA "
         "LEFT JOIN USUARIO AP ON AP.CDUSUARIO=A.CDUSUARIOAPROVACAO "
         "LEFT JOIN USUARIO AF ON AF.CDUSUARIO=A.CDUSUARIOAPROVACAOFINANCEIRO "
         "LEFT JOIN USUARIO AA ON AA.CDUSUARIO=A.CDUSUARIOAUTPAGTO "
         "LEFT JOIN FORNECEDOR F ON F.CDEMPRESA=A.CDEMPRESA AND F.CDFORNECEDOR=A.CDFORNECEDOR "
         "LEFT JOIN TPAG ON TPAG.CDTPAG=A.CDTPAG "
         "WHERE A.CDAUTPAGTO=:CDAUTPAGTO";
}

// The account is reached through the bank movement, so a settlement without a movement has no
// account name. The filter is on the title alone, with no company condition, which matches how
// ExisteBaixaConta counts. The code is an integer formatted into the text, not typed input.
std::string TControllerFrmAutpagto::SqlBaixa(std::int32_t cd) {
  return "SELECT BAIXA.*,ADNTFORNECEDOR.DTEMISSAO,DUPLICATA.NUDUPLICATA,TPBAIXA.NMTPBAIXA,MOVIMENTACAO.NMMOVIMENTACAO,"
         "CONTA.NMCONTA,MOVBANCARIO.boconciliado,MOVBANCARIO.DSHISTORICO FROM BAIXA LEFT JOIN TPBAIXA ON "
         "TPBAIXA.CDTPBAIXA=BAIXA.CDTPBAIXA LEFT JOIN DUPLICATA ON DUPLICATA.cdduplicata=BAIXA.cdduplicata LEFT JOIN "
         "ADNTFORNECEDOR ON ADNTFORNECEDOR.CDEMPRESA=BAIXA.CDEMPRESA AND "
         "ADNTFORNECEDOR.CDADNTFORNECEDOR=BAIXA.CDADNTFORNECEDOR LEFT JOIN MOVBANCARIO ON "
         "MOVBANCARIO.CDEMPRESA=BAIXA.CDEMPRESA AND MOVBANCARIO.CDMOVBANCARIO=BAIXA.CDMOVBANCARIO LEFT JOIN "
         "MOVIMENTACAO ON MOVIMENTACAO.CDEMPRESA=MOVBANCARIO.CDEMPRESA AND "
         "MOVIMENTACAO.CDMOVIMENTACAO=MOVBANCARIO.CDMOVIMENTACAO LEFT JOIN CONTA ON "
         "CONTA.CDCONTA=MOVBANCARIO.CDCONTA AND CONTA.CDEMPRESA=MOVBANCARIO.CDEMPRESA WHERE BAIXA.cdautpagto=" +
         core::formatInt(cd);
}

std::string TControllerFrmAutpagto::Exibe() { return app::TXStr::Maiuscula("contas A pagar"); }

TControllerFrmAutpagto::Config TControllerFrmAutpagto::LerConfig() {
  Config c;
  const app::TSessao* s = app::TSessao::instance();
  // Without a session the options keep their defaults and no query is run.
  if (!s) return c;
  const masterdata::TEmpresa& e = s->empresa;
  c.boplconta = e.boplconta == "S";
  c.bocntcusto = e.bocntcusto == "S";
  c.boautpagtofuncionario = e.boautpagtofuncionario == "S";
  c.boautpagtoaprovacao = e.boautpagtoaprovacao == "S";
  // This option has no "S" flag: it is on when the company has at least one row in empresaf100.
  c.f100 = TGetSQL::getInt("select count(*) from empresaf100 where cdempresa=:e", {{"e", e.cdempresa}}) > 0;
  return c;
}

// Visibility and enabling change together, so an action is never left visible but disabled by this
// helper. A name the form does not have is skipped, which lets forms offer fewer actions.
void TControllerFrmAutpagto::acao(const std::string& nome, bool visivel) {
  if (!tela_.has(nome)) return;
  tela_.setVisible(nome, visivel);
  tela_.setEnabled(nome, visivel);
}

// RegrasAcoes builds the undo names from the approving ones, so each pair must differ only by
// "des" after "act".
const char* const kAprovacoesFa[] = {"actaprovar", "actaprovarfinanceiro", "actaprovarautpagto", "actdesaprovar",
                                   "actdesaprovarfinanceiro", "actdesaprovarautpagto", "actvisualizaraprovacao"};

void TControllerFrmAutpagto::AplicarEmpresa() {
  cfg_ = LerConfig();
  for (const char* c : {"cdfuncionario", "nmfuncionario", "qthora"}) mostrar(c, cfg_.boautpagtofuncionario);
  pagina("Aprovação", cfg_.boautpagtoaprovacao);
  pagina("F100", cfg_.f100);
  // Sets only whether the company uses approvals at all; which step is available for a given title
  // is decided later by RegrasAcoes.
  for (const char* a : kAprovacoesFa) mostrar(a, cfg_.boautpagtoaprovacao);
  mostrar("actconfigurar", cfg_.f100);
  for (const char* c : {"nuplconta", "nmplconta"}) mostrar(c, cfg_.boplconta);
  for (const char* c : {"nucntcusto", "nmcntcusto"}) mostrar(c, cfg_.bocntcusto);
}

void TControllerFrmAutpagto::LigarCampos() {
  qry_.onValidate("cdfornecedor", [this](db::Field& f) {
    // Clearing the supplier also clears the displayed name and skips every check below.
    if (f.isNull()) {
      if (qry_.hasField("nmfornecedor")) qry_.field("nmfornecedor").setNull();
      return;
    }
    const std::int64_t cd = f.asInt64();
    // This is a reference into the mirror, so validating a supplier replaces the one held there.
    // It is emptied first so that no field of the previous supplier survives the new lookup.
    masterdata::TFornecedor& fo = espelho_.fornecedor();
    fo = masterdata::TFornecedor();
    if (!fo.Select(cd)) recusar("cdfornecedor", "Código " + core::formatInt(cd) + " inexistente na tabela Fornecedor");
    masterdata::TModelFornecedor::CheckCNPJCPF(fo, "cdfornecedor");
    // The status is looked up within the session's company. A supplier with status 0 has none to
    // test and passes.
    const db::Params p{{"e", session().cdempresa()}, {"s", fo.cdstfornecedor}};
    // A status allows payables when its bogerarinfo is "S".
    if (fo.cdstfornecedor != 0 &&
        TGetSQL::getStr("select bogerarinfo from stfornecedor where cdempresa=:e and cdstfornecedor=:s", p) != "S")
      recusar("cdfornecedor",
              "Fornecedor está no status " +
                  core::trimRight(TGetSQL::getStr(
                      "select nmstfornecedor from stfornecedor where cdempresa=:e and cdstfornecedor=:s", p)) +
                  "\r" + "que não permite ser inserido no " + Exibe() + ".");
    if (qry_.hasField("nmfornecedor")) qry_.field("nmfornecedor").setString(fo.nmfornecedor);
    // The supplier's default account and cost centre replace whatever the title had, written as
    // level numbers because those are the fields the user edits. A default whose level comes back
    // empty leaves the field as it was.
    if (fo.cdplconta != 0) {
      const std::string nivel = persistence::XRegistro::StrdoCodigo("plconta", "nunivel", fo.cdplconta);
      if (!nivel.empty()) qry_.field("nuplconta").setString(nivel);
    }
    if (fo.cdcntcusto != 0) {
      const std::string nivel = persistence::XRegistro::StrdoCodigo("cntcusto", "nunivel", fo.cdcntcusto);
      if (!nivel.empty()) qry_.field("nucntcusto").setString(nivel);
    }
  });
  // The extended date follows the due date on every change, so an extension entered earlier is
  // overwritten: moving the due date to 20 May sets both to 20 May.
  qry_.onValidate("dtvencimento", [this](db::Field& f) {
    if (f.isNull()) qry_.field("dtprorrogacao").setNull();
    else qry_.field("dtprorrogacao").setDate(f.asDate());
  });
  qry_.onValidate("vlautpagto", [this](db::Field& f) {
    // The value may not fall below what is already settled: with 40.00 settled, 39.99 is refused
    // and 40.00 is accepted.
    const Currency baixado = dinheiro(qry_, "vlbaixa");
    if (!f.isNull() && f.asCurrency() < baixado)
      recusar("vlautpagto", BalanceService::MensagemValorAbaixoDoBaixado(false, texto(qry_, "nuautpagto"), baixado));
    // A new title's balance is its value; a stored title's follows its
    // settlements when it is saved (the balance service writes it).
    if (!f.isNull() && f.asCurrency() > Currency() && qry_.state() == db::Dataset::State::Insert)
      qry_.field("vlsaldo").setCurrency(f.asCurrency());
  });
  LigarCamposComuns();
}

void TControllerFrmAutpagto::NovoRegistro() {
  db::Dataset& ds = qry_;
  // The four dates share one reading of the server's clock, so a wrong workstation clock does not
  // affect them and they cannot fall on different days.
  const core::Date hoje(session().serverTimestamp());
  for (const char* c : {"dtemissao", "dtentrada", "dtvencimento", "dtprorrogacao"}) ds.field(c).setDate(hoje);
  const std::int64_t st = persistence::XRegistro::Codigo_status_novo("autpagto");
  // When no initial status is found the field is left untouched instead of being set to 0.
  if (st != 0) ds.field("cdstautpagto").setInt64(st);
  ds.field("prmoradiaria").setDouble(0);
  for (const char* c : {"vlautpagto", "vlbaixa", "vlprevisto", "vldesconto", "vlmulta", "vldevolucao", "vlabatimento",
                        "vlsaldo", "vldeducao", "vlacrescimo", "vljuros", "vlrecebido", "vltaxa"})
    ds.field(c).setCurrency(Currency());
}

TControllerFrmAutpagto::Atual TControllerFrmAutpagto::RegistroMudou() {
  Atual a;
  // Emptied first, so a new or missing record does not keep the values of the row shown before. A
  // row being inserted has nothing stored and is not loaded.
  espelho_ = TAutPagto();
  if (temRegistro() && qry_.state() != db::Dataset::State::Insert) {
    espelho_.Select(qry_);
    if (espelho_.cdfornecedor != 0 && espelho_.fornecedor().Select(espelho_.cdfornecedor))
      a.hintFornecedor = espelho_.fornecedor().hintRzsocial();
  }
  const db::Dataset& d = qry_;
  if (!nulo(d, "nuentrada")) {
    a.rotulo = "Compra";
    a.documento = texto(d, "nuentrada");
  }
  // Tested second on purpose of precedence: a title with both a purchase and an invoice shows the
  // invoice.
  if (!nulo(d, "nusaida")) {
    a.rotulo = "Nota Fiscal";
    a.documento = texto(d, "nusaida");
  }
  // An apportioned title hides the single account and cost centre, and the save checks do not
  // demand them either.
  const bool rateio = texto(d, "borateio") == "S";
  for (const char* c : {"nuplconta", "nmplconta"}) mostrar(c, cfg_.boplconta && !rateio);
  for (const char* c : {"nucntcusto", "nmcntcusto"}) mostrar(c, cfg_.bocntcusto && !rateio);
  RegrasAcoes();
  return a;
}

void TControllerFrmAutpagto::RegrasAcoes() {
  const db::Dataset& d = qry_;
  const bool editando = qry_.editing();
  // Most actions need a stored record that is not being edited, so they all go off together while
  // the user types.
  const bool registro = temRegistro() && !editando && codigoAtual() != 0;
  const std::int64_t status = inteiro(d, "cdstautpagto");
  const bool aberta = TModelBaixa::StatusBaixa(static_cast<std::int32_t>(status));
  // A receipt's or an invoice's title goes with its document.
  if (registro && (inteiro(d, "cdentrada") > 0 || inteiro(d, "cdsaida") > 0) && tela_.has("actexcluir"))
    tela_.setEnabled("actexcluir", false);
  acao("actbaixa", registro && aberta);
  acao("actencontrocontas", registro && aberta);
  acao("actajustarbaixa", registro);
  if (cfg_.boautpagtoaprovacao) {
    // Each step is signed when its user column is not 0. An open title offers either the step or
    // its undo, never both: with cdusuarioaprovacao at 7, "actaprovar" is off and "actdesaprovar"
    // is on.
    const std::pair<const char*, const char*> passos[] = {{"actaprovar", "cdusuarioaprovacao"},
                                                          {"actaprovarfinanceiro", "cdusuarioaprovacaofinanceiro"},
                                                          {"actaprovarautpagto", "cdusuarioautpagto"}};
    for (const auto& [a, coluna] : passos) {
      const bool assinado = inteiro(d, coluna) != 0;
      acao(a, registro && aberta && !assinado);
      // Skips the three letters of "act", so "actaprovarfinanceiro" becomes
      // "actdesaprovarfinanceiro".
      acao(std::string("actdes") + (a + 3), registro && aberta && assinado);
    }
    acao("actvisualizaraprovacao", registro);
  } else {
    for (const char* a : kAprovacoesFa) acao(a, false);
  }
  // Apportionment is offered only for titles that come from neither a purchase nor an invoice, in
  // companies that use the chart of accounts.
  const bool rateio = registro && cfg_.boplconta && inteiro(d, "cdentrada") == 0 && inteiro(d, "cdsaida") == 0;
  acao("actrateio", rateio);
  if (tela_.has("actparcelamento") && tela_.has("actnovo")) {
    // The instalment action copies the state of "actnovo", so that action must already have its
    // final state when this runs.
    tela_.setVisible("actparcelamento", tela_.isVisible("actnovo"));
    tela_.setEnabled("actparcelamento", tela_.isEnabled("actnovo"));
  }
}

void TControllerFrmAutpagto::Editar() {
  if (qry_.state() == db::Dataset::State::Insert) return;
  const db::Dataset& d = qry_;
  // A purchase fixes these values, so besides being locked their controls are disabled; Liberar is
  // what enables them again.
  if (inteiro(d, "cdentrada") > 0) {
    travar({"dtemissao", "dtvencimento", "cdfornecedor", "vlautpagto"});
    for (const char* c : {"dtemissao", "dtvencimento", "cdfornecedor", "vlautpagto"})
      if (tela_.has(c)) tela_.setEnabled(c, false);
  }
  // A title with status 2 or with any amount received also has its entry date, charge type and
  // prmoradiaria locked.
  if (inteiro(d, "cdstautpagto") == 2 || dinheiro(d, "vlrecebido") > Currency())
    travar({"dtemissao", "dtentrada", "cdtpcobranca", "dtvencimento", "cdfornecedor", "vlautpagto", "prmoradiaria"});
}

void TControllerFrmAutpagto::Liberar() {
  TControllerFrmTitulo::Liberar();
  // Repeats the list disabled in Editar. A field added there and not here would stay disabled for
  // the next record.
  for (const char* c : {"dtemissao", "dtvencimento", "cdfornecedor", "vlautpagto"})
    if (tela_.has(c)) tela_.setEnabled(c, true);
}

// Looks at the level numbers the user types, while AntesGravar looks at the codes behind them.
// Titles from a purchase and apportioned titles are exempt from the account and cost centre in
// both places.
void TControllerFrmAutpagto::Salvar() {
  const db::Dataset& d = qry_;
  const bool semCompra = inteiro(d, "cdentrada") == 0;
  const bool rateio = texto(d, "borateio") == "S";
  if (cfg_.boplconta && nulo(d, "nuplconta") && semCompra && !rateio) recusar("nuplconta", obrigatorio("Plano de contas"));
  if (cfg_.bocntcusto && nulo(d, "nucntcusto") && semCompra && !rateio)
    recusar("nucntcusto", obrigatorio("centro de custo"));
  if (inteiro(d, "cdfornecedor") == 0) recusar("cdfornecedor", obrigatorio("fornecedor"));
}

void TControllerFrmAutpagto::AntesGravar() {
  db::Dataset& d = qry_;
  const core::Date emissao = data(d, "dtemissao");
  // The same day is accepted: issued on 10 May, a due date of 10 May passes and 9 May is refused.
  // The extended date follows the same rule, but only when it is filled in.
  if (emissao > data(d, "dtvencimento"))
    recusar("dtvencimento", "Data de vencimento deve ser maior ou igual a data de emissão.");
  if (!data(d, "dtprorrogacao").isEmpty() && emissao > data(d, "dtprorrogacao"))
    recusar("dtprorrogacao", "Data de prorrogação deve ser maior ou igual a data de emissão.");
  if (dinheiro(d, "vlautpagto") <= Currency()) recusar("vlautpagto", "Valor Original deve ser maior zero.");
  if (inteiro(d, "cdfornecedor") == 0) recusar("cdfornecedor", obrigatorio("fornecedor"));
  const bool semCompra = inteiro(d, "cdentrada") == 0;
  const bool rateio = texto(d, "borateio") == "S";
  if (cfg_.bocntcusto && inteiro(d, "cdcntcusto") == 0 && semCompra && !rateio)
    recusar("nucntcusto", obrigatorio("Centro de Custo"));
  if (cfg_.boplconta && inteiro(d, "cdplconta") == 0 && semCompra && !rateio)
    recusar("nuplconta", obrigatorio("Plano de contas"));
  const std::string digitado = tela_.has("edtcodigo") ? core::trimBlanks(tela_.text("edtcodigo")) : std::string();
  if (d.state() == db::Dataset::State::Insert) {
    // Set again at this point so the first saved balance equals the final value, however that
    // value reached the field.
    d.field("vlsaldo").setCurrency(dinheiro(d, "vlautpagto"));
    // With code 512, an empty box gives the number "512", and " A-7 " gives "A-7". On a stored
    // title an empty box keeps the existing number.
    d.field("nuautpagto").setString(digitado.empty() ? core::formatInt(inteiro(d, "cdautpagto")) : digitado);
    if (nulo(d, "dtprorrogacao")) d.field("dtprorrogacao").setDate(data(d, "dtvencimento"));
  } else if (!digitado.empty()) {
    d.field("nuautpagto").setString(digitado);
  }
  ui::TRegistro::set_update(d);
}

// Raises an error to stop the deletion and returns quietly when it may go on or there is no
// record. The purchase is tested by its number and by its code, so either one is enough to refuse.
void TControllerFrmAutpagto::Excluir() {
  const std::int32_t cd = codigoAtual();
  if (cd == 0) return;
  if (!nulo(qry_, "nuentrada") || inteiro(qry_, "cdentrada") > 0)
    throw core::ValidationError("Não pode excluir um contas a pagar de uma compra.");
  // Payments already made keep their title.
  if (TControllerautpagto::ExisteBaixaConta(cd))
    throw core::ValidationError("Não é possível excluir contas a pagar que possui baixa.");
}

void TControllerFrmAutpagto::Configurar() {
  if (!cfg_.f100) return;
  ConfigurarF100<masterdata::TEmpresaF100>("empresaf100", "vlautpagto");
}

}  // namespace orvane::finance
