/*
 * Runs the receivable title form: one dataset row, qry_, shown on a form surface, with the rules
 * for what may be seen, edited, saved and deleted. AplicarEmpresa loads the company's settings
 * into cfg_, which the visibility, requirement and credit rules read. LigarCampos puts checks on
 * single fields; RegistroMudou reloads espelho_, an object copy of the stored row, and sets
 * visibility for the current one. Salvar and AntesGravar test the row as a whole, the latter also
 * settling the title's number and opening balance. Rules shared with other titles come from the
 * base class TControllerFrmTitulo.
 */
#include "finance/titles/receivables/controller/frm_duplicata.h"

#include <algorithm>

#include "session/classe/sessao.h"
#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/settlements/model/baixa.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/payables/orm/tpcobranca.h"
#include "finance/titles/payables/orm/valores.h"
#include "finance/titles/receivables/controller/duplicata.h"
#include "finance/titles/receivables/model/duplicata.h"
#include "session/company/orm/empresa_detalhe.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/payment/model/condpagto.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/interbase.h"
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

const char* const TControllerFrmDuplicata::kGateBaixar =
    "Não é possível baixar contas a receber de uma nota fiscal eletrônica que não tenha sido enviada.\rFavor enviar a "
    "nota antes de baixar o contas a receber.";
const char* const TControllerFrmDuplicata::kGateBoleto =
    "Não é possível emitir boleto de uma nota fiscal eletrônica que não tenha sido enviada.\rFavor enviar a nota para "
    "depois imprimir o boleto.";
const char* const TControllerFrmDuplicata::kGateEmailBoleto =
    "Não é possível enviar email de boleto de uma nota fiscal eletrônica que não tenha sido enviada.\rFavor enviar a "
    "nota para depois enviar email do boleto.";

namespace {

std::string mascaraFd(Currency v) { return app::formatNumber("###,###,##0.00", v); }

// A lookup that fails counts as a missing table, so SqlDuplicata falls back to the statement
// without contracts instead of failing.
bool existeTabelaFd(const std::string& tabela) {
  try {
    return persistence::TInterbase::ExisteTabela(tabela);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

// The base class is built first and is given telaDuplicata whole; only then is juroDocumento moved
// out of it. The pointer to recalcularDuplicata gives the base the balance method for this kind of
// title.
TControllerFrmDuplicata::TControllerFrmDuplicata(db::Dataset& qry, platform::widgets::FormSurface& tela,
                                                 TelaDuplicata telaDuplicata)
    : TControllerFrmTitulo(qry, tela, telaDuplicata, "cdduplicata", 1, &BalanceService::recalcularDuplicata),
      juroDocumento_(std::move(telaDuplicata.juroDocumento)), cfg_(LerConfig()) {}

TControllerFrmDuplicata::~TControllerFrmDuplicata() = default;

// ---------------------------------------------------------------- statements

std::string TControllerFrmDuplicata::SqlDuplicata() {
  // The contract is reached through two tables, instalment and then negotiation, so both must
  // exist before the statement names either.
  const bool contrato = existeTabelaFd("itcontratoparcela") && existeTabelaFd("itcontratonegociacao");
  std::string s =
      "SELECT D.*, SAIDA.NUSAIDA, SAIDA.NUSTDOCUMENTO, CTE.NUCTE, NEGOCIACAOSAIDA.CDNEGOCIACAO, PLCONTA.NMPLCONTA, CNTCUSTO.NMCNTCUSTO, "
      "CLIENTE.NMCLIENTE, REPRESENTANTE.NMREPRESENTANTE, ";
  // CDCONTRATO is present in both forms of the statement, as a typed null without the tables, so
  // the code that reads the field needs no second case.
  s += contrato ? "ITCONTRATONEGOCIACAO.CDCONTRATO, " : "CAST(NULL AS INTEGER) CDCONTRATO, ";
  s += "USUARIO.NMUSUARIO, TPAG.NMTPAG, TBAND.NMTBAND FROM DUPLICATA D "
       "LEFT JOIN SAIDA ON SAIDA.CDEMPRESA=D.CDEMPRESA AND SAIDA.CDSAIDA=D.CDSAIDA "
       "LEFT JOIN CTE ON CTE.CDEMPRESA=D.CDEMPRESA AND CTE.CDCTE=D.CDCTE "
       "LEFT JOIN NEGOCIACAOSAIDA ON NEGOCIACAOSAIDA.CDEMPRESA=D.CDEMPRESA AND "
       "NEGOCIACAOSAIDA.CDNEGOCIACAOSAIDA=D.CDNEGOCIACAOSAIDA "
       "LEFT JOIN PLCONTA ON PLCONTA.CDEMPRESA=D.CDEMPRESA AND PLCONTA.CDPLCONTA=D.CDPLCONTA "
       "LEFT JOIN CNTCUSTO ON CNTCUSTO.CDEMPRESA=D.CDEMPRESA AND CNTCUSTO.CDCNTCUSTO=D.CDCNTCUSTO "
       "LEFT JOIN CLIENTE ON CLIENTE.CDEMPRESA=D.CDEMPRESA AND CLIENTE.CDCLIENTE=D.CDCLIENTE "
       "LEFT JOIN REPRESENTANTE ON REPRESENTANTE.CDEMPRESA=D.CDEMPRESA AND "
       "REPRESENTANTE.CDREPRESENTANTE=D.CDREPRESENTANTE ";
  if (contrato)
    s += "LEFT JOIN ITCONTRATOPARCELA ON ITCONTRATOPARCELA.CDEMPRESA=D.CDEMPRESA AND "
         "ITCONTRATOPARCELA.CDITCONTRATOPARCELA=D.CDITCONTRATOPARCELA "
         "LEFT JOIN ITCONTRATONEGOCIACAO ON ITCONTRATONEGOCIACAO.CDEMPRESA=ITCONTRATOPARCELA.CDEMPRESA AND "
         "ITCONTRATONEGOCIACAO.CDITCONTRATONEGOCIACAO=ITCONTRATOPARCELA.CDITCONTRATONEGOCIACAO ";
  s += "LEFT JOIN USUARIO ON USUARIO.CDUSUARIO=D.CDUSUARIOBAIXA "
       "LEFT JOIN TPAG ON TPAG.CDTPAG=D.CDTPAG "
       "LEFT JOIN TBAND ON TBAND.CDTBAND=D.CDTBAND "
       "WHERE D.CDDUPLICATA=:CDDUPLICATA";
  return s;
}

// Each statement takes the title code as its one parameter, CDDUPLICATA; Nenhuma gives an empty
// text, meaning there is no query to run.
std::string TControllerFrmDuplicata::SqlConsulta(Consulta c) {
  switch (c) {
    case Consulta::Baixa:
      // Account and movement type hang on the bank movement M, not on the settlement, so a
      // settlement without movement is still listed with those columns null.
      return "SELECT B.*, M.DSHISTORICO, M.BOCONCILIADO, C.NMCONTA, A.NUAUTPAGTO, E.CDNEGOCIACAO, T.NMTPBAIXA, "
             "V.NMMOVIMENTACAO, N.DTEMISSAO FROM BAIXA B "
             "LEFT JOIN MOVBANCARIO M ON M.CDEMPRESA=B.CDEMPRESA AND M.CDMOVBANCARIO=B.CDMOVBANCARIO "
             "LEFT JOIN CONTA C ON C.CDEMPRESA=M.CDEMPRESA AND C.CDCONTA=M.CDCONTA "
             "LEFT JOIN AUTPAGTO A ON A.CDAUTPAGTO=B.CDAUTPAGTO "
             "LEFT JOIN NEGOCIACAOENTRADA E ON E.CDEMPRESA=B.CDEMPRESA AND E.CDNEGOCIACAOENTRADA=B.CDNEGOCIACAOENTRADA "
             "LEFT JOIN TPBAIXA T ON T.CDTPBAIXA=B.CDTPBAIXA "
             "LEFT JOIN MOVIMENTACAO V ON V.CDEMPRESA=M.CDEMPRESA AND V.CDMOVIMENTACAO=M.CDMOVIMENTACAO "
             "LEFT JOIN ADNTCLIENTE N ON N.CDEMPRESA=B.CDEMPRESA AND N.CDADNTCLIENTE=B.CDADNTCLIENTE "
             "WHERE B.CDDUPLICATA=:CDDUPLICATA ORDER BY B.CDBAIXA";
    case Consulta::CobrancaBancaria:
      return "SELECT COBRANCA.CDCOBRANCA, COBRANCA.DTEMISSAO, COBRANCA.NUREMESSA, CONTA.NMCONTA, BANCO.NMBANCO "
             "FROM ITCOBRANCA INNER JOIN COBRANCA ON COBRANCA.CDEMPRESA=ITCOBRANCA.CDEMPRESA AND "
             "COBRANCA.CDCOBRANCA=ITCOBRANCA.CDCOBRANCA "
             "LEFT JOIN SETBOLETO ON SETBOLETO.CDEMPRESA=COBRANCA.CDEMPRESA AND "
             "SETBOLETO.CDSETBOLETO=COBRANCA.CDSETBOLETO "
             "LEFT JOIN CONTA ON CONTA.CDEMPRESA=SETBOLETO.CDEMPRESA AND CONTA.CDCONTA=SETBOLETO.CDCONTA "
             "LEFT JOIN BANCO ON BANCO.CDBANCO=CONTA.CDBANCO "
             "WHERE ITCOBRANCA.CDDUPLICATA=:CDDUPLICATA ORDER BY COBRANCA.CDCOBRANCA";
    case Consulta::Cobranca:
      return "SELECT I.DTCONTATO, I.DTAGENDAMENTO, I.DSCONTATO, I.VLSALDO, S.NMSTREGCOBRANCA, I.CDUSUARIOI, "
             "I.TSINCLUSAO, I.CDUSUARIOA, I.TSALTERACAO FROM REGCOBRANCA R "
             "INNER JOIN ITREGCOBRANCA I ON I.CDEMPRESA=R.CDEMPRESA AND I.CDREGCOBRANCA=R.CDREGCOBRANCA "
             "LEFT JOIN STREGCOBRANCA S ON S.CDEMPRESA=I.CDEMPRESA AND S.CDSTREGCOBRANCA=I.CDSTREGCOBRANCA "
             "WHERE R.CDDUPLICATA=:CDDUPLICATA ORDER BY I.DTCONTATO, I.CDITREGCOBRANCA";
    case Consulta::Nenhuma:
      break;
  }
  return {};
}

// ---------------------------------------------------------------- layout

TControllerFrmDuplicata::Config TControllerFrmDuplicata::LerConfig() {
  // Without a session object the defaults of Config are returned. A flag is on only when the
  // company holds exactly "S"; an empty or other value is off.
  Config c;
  const app::TSessao* s = app::TSessao::instance();
  if (!s) return c;
  const masterdata::TEmpresa& e = s->empresa;
  c.boplconta = e.boplconta == "S";
  c.bocntcusto = e.bocntcusto == "S";
  c.borepresentante = e.borepresentante == "S";
  c.bocobrancabancaria = e.bocobrancabancaria == "S";
  c.bopiscofinsblocof500 = e.bopiscofinsblocof500 == "S";
  c.boduplicatalimitecredito = e.boduplicatalimitecredito == "S";
  c.cdduplicatalimitecredito = e.cdduplicatalimitecredito;
  c.nudiasvencimentoduplicata = e.nudiasvencimentoduplicata;
  c.prmoradiaria = e.prmoradiaria;
  c.prmulta = e.prmulta;
  c.f100 = TGetSQL::getInt("select count(*) from empresaf100duplicata where cdempresa=:e and cdempresa is not null",
                           {{"e", e.cdempresa}}) > 0;
  return c;
}

// cfg_ must be refreshed first, since the lines below read it. The account and cost centre fields
// shown here are narrowed again for each row by RegistroMudou, which hides them when borateio is
// "S".
void TControllerFrmDuplicata::AplicarEmpresa() {
  cfg_ = LerConfig();
  mostrar("dtapuracao", cfg_.bopiscofinsblocof500);
  mostrar("actalterardataapuracao", cfg_.bopiscofinsblocof500);
  for (const char* c : {"nuplconta", "nmplconta"}) mostrar(c, cfg_.boplconta);
  for (const char* c : {"nucntcusto", "nmcntcusto"}) mostrar(c, cfg_.bocntcusto);
  pagina("F100", cfg_.f100);
  mostrar("actconfigurar", cfg_.f100);
  mostrar("actconsultaitcobranca", cfg_.bocobrancabancaria);
}

// ---------------------------------------------------------------- fields

std::string TControllerFrmDuplicata::numero() const { return texto(qry_, "nuduplicata"); }

void TControllerFrmDuplicata::LigarCampos() {
  // The slip test comes first: once cdsetboleto is filled the value is fixed. After it, a value
  // may equal the settled sum but not fall below it: with 40.00 settled, 30.00 is refused and
  // 40.00 passes. A null counts as zero.
  qry_.onValidate("vlduplicata", [this](db::Field& f) {
    if (inteiro(qry_, "cdsetboleto") > 0)
      recusar("vlduplicata", "Não é possível alterar o valor do contas a receber " + numero() + " " +
                                 "que já foi impresso boleto.");
    const Currency valor = f.isNull() ? Currency() : f.asCurrency();
    const Currency baixado = dinheiro(qry_, "vlbaixa");
    if (valor < baixado) recusar("vlduplicata", BalanceService::MensagemValorAbaixoDoBaixado(true, numero(), baixado));
    // A new title's balance is its value; a stored title's follows its
    // settlements when it is saved (the balance service writes it).
    if (qry_.state() == db::Dataset::State::Insert) qry_.field("vlsaldo").setCurrency(valor);
  });
  // The extension follows each accepted change of the due date: moving it from the 10th to the
  // 15th also puts dtprorrogacao on the 15th, over a date entered there before. A cleared due date
  // clears both.
  qry_.onValidate("dtvencimento", [this](db::Field& f) {
    if (inteiro(qry_, "cdsetboleto") > 0)
      recusar("dtvencimento", "Não é possível alterar a data de vencimento do contas a receber " + numero() + " " +
                                  "que já foi impresso boleto.");
    if (f.isNull()) qry_.field("dtprorrogacao").setNull();
    else qry_.field("dtprorrogacao").setDate(f.asDate());
  });
  // One check serves the three slip fields. c is captured by value because the handlers run after
  // the loop has ended; the name it points to is a literal and stays valid.
  for (const char* c : {"cdsetboleto", "nunossonumero", "nunossonumerodigitoverificador"})
    qry_.onValidate(c, [this, c](db::Field&) {
      const std::int32_t cd = codigoAtual();
      if (cd == 0 || qry_.state() == db::Dataset::State::Insert) return;
      const std::int32_t cobranca = TModelDuplicata::CheckCobranca(cd, false);
      if (cobranca > 0)
        recusar(c, "Não pode alterar informações do boleto porque já faz parte da cobranca " +
                       core::formatInt(cobranca) + ".");
    });
  qry_.onValidate("cdcliente", [this](db::Field& f) {
    if (f.isNull()) {
      if (qry_.hasField("nmcliente")) qry_.field("nmcliente").setNull();
      return;
    }
    const std::int64_t cd = f.asInt64();
    masterdata::TCliente& c = espelho_.cliente();
    if (!c.Select(cd))
      recusar("cdcliente", "Código " + core::formatInt(cd) + " inexistente na tabela CLIENTE");
    const db::Params p{{"e", session().cdempresa()}, {"s", c.cdstcliente}};
    // A status allows receivables when its bogerarinfo is "S".
    if (c.cdstcliente != 0 &&
        TGetSQL::getStr("select bogerarinfo from stcliente where cdempresa=:e and cdstcliente=:s", p) != "S")
      recusar("cdcliente", "Cliente está no status " +
                               core::trimRight(TGetSQL::getStr(
                                   "select nmstcliente from stcliente where cdempresa=:e and cdstcliente=:s", p)) +
                               "\r" + "que não permite ser inserido no " + "Contas a Receber" + ".");
    if (qry_.hasField("nmcliente")) qry_.field("nmcliente").setString(c.nmcliente);
  });
  LigarCamposComuns();
}

// Expects a row that can already be written. Status 1 is one of the two that EmAberto counts as
// open, and the amounts start at zero instead of null.
void TControllerFrmDuplicata::NovoRegistro() {
  db::Dataset& ds = qry_;
  const core::Date hoje(session().serverTimestamp());
  ds.field("cdtpduplicata").setInteger(1);
  ds.field("dtemissao").setDate(hoje);
  ds.field("dtentrada").setDate(hoje);
  ds.field("dtvencimento").setDate(hoje);
  ds.field("dtprorrogacao").setDate(hoje);
  ds.field("cdstduplicata").setInteger(1);
  ds.field("prmoradiaria").setDouble(cfg_.prmoradiaria);
  ds.field("prmulta").setDouble(cfg_.prmulta);
  for (const char* c : {"vlduplicata", "vlbaixa", "vldesconto", "vlmulta", "vldevolucao", "vlabatimento", "vlsaldo",
                        "vldeducao", "vlacrescimo", "vljuros", "vlrecebido", "vljurosantecipacao"})
    ds.field(c).setCurrency(Currency());
  // A positive number of days replaces today's due date set above: 30 days on 10 March gives 9
  // April. Zero or less leaves it on today.
  if (cfg_.nudiasvencimentoduplicata > 0)
    ds.field("dtvencimento").setDate(core::Date(hoje.dateTime().addDays(cfg_.nudiasvencimentoduplicata)));
}

// ---------------------------------------------------------------- the current row

TControllerFrmDuplicata::Atual TControllerFrmDuplicata::RegistroMudou() {
  Atual a;
  // The copy is emptied first so that a new or absent row does not keep the values of the row
  // shown before. It is filled only from stored rows; the hint stays empty if the customer is not
  // found.
  espelho_ = TDuplicata();
  if (temRegistro() && qry_.state() != db::Dataset::State::Insert) {
    espelho_.Select(qry_);
    if (espelho_.cdcliente != 0 && espelho_.cliente().Select(espelho_.cdcliente))
      a.hintCliente = espelho_.cliente().hint_rzsocial();
  }
  const db::Dataset& d = qry_;
  // The first link found names the origin: a title with both cdcte and cdsaida shows the CT-e. A
  // title with none keeps the default origin.
  if (inteiro(d, "cdcte") > 0) {
    a.origem = {"CT-e", texto(d, "nucte"), "cte", inteiro(d, "cdcte")};
  } else if (inteiro(d, "cdsaida") > 0) {
    a.origem = {"Nota Fiscal", texto(d, "nusaida"), "saida", inteiro(d, "cdsaida")};
  } else if (inteiro(d, "cdnegociacao") > 0) {
    a.origem = {"Negociação", texto(d, "cdnegociacao"), "negociacao", inteiro(d, "cdnegociacao")};
  } else if (inteiro(d, "cdcontrato") > 0) {
    a.origem = {"Contrato", texto(d, "cdcontrato"), "contrato", inteiro(d, "cdcontrato")};
  }
  // The representative appears in one of two ways: by name when the title has an invoice, or as
  // the code with the commission when it has neither invoice nor CT-e. With a CT-e alone only the
  // label shows.
  const bool nota = inteiro(d, "cdsaida") > 0, cte = inteiro(d, "cdcte") > 0;
  mostrar("lblrepresentante", cfg_.borepresentante);
  mostrar("nmrepresentante", cfg_.borepresentante && nota);
  mostrar("cdrepresentante", cfg_.borepresentante && !nota && !cte);
  mostrar("vlcomissao", cfg_.borepresentante && !nota && !cte);
  RegrasAcoes();
  const std::int32_t cd = codigoAtual();
  const std::int64_t status = inteiro(d, "cdstduplicata");
  // Settlements are listed on either of two grounds: a status accepted by StatusBaixa with a
  // settlement on record, or status 2, which needs none. The query for settlements runs only after
  // StatusBaixa has answered yes. A new title keeps the default.
  if (cd > 0 && qry_.state() != db::Dataset::State::Insert) {
    if (TModelBaixa::StatusBaixa(static_cast<std::int32_t>(status)) && TControllerDuplicata::ExisteBaixaConta(cd)) a.consulta = Consulta::Baixa;
    else if (status == 2) a.consulta = Consulta::Baixa;
  }
  // With borateio "S" the title's own account and cost centre are hidden, and Salvar does not ask
  // for them either.
  const bool rateio = texto(d, "borateio") == "S";
  for (const char* c : {"nuplconta", "nmplconta"}) mostrar(c, cfg_.boplconta && !rateio);
  for (const char* c : {"nucntcusto", "nmcntcusto"}) mostrar(c, cfg_.bocntcusto && !rateio);
  return a;
}

void TControllerFrmDuplicata::RegrasAcoes() {
  const db::Dataset& d = qry_;
  // registro is false while the row is being edited, so actbaixa, actencontrocontas and actrateio
  // are hidden until this runs again after the edit.
  const bool registro = temRegistro() && !qry_.editing();
  // A denied invoice ("04") no longer holds its titles: they may go.
  const bool nota = inteiro(d, "cdsaida") > 0 && texto(d, "nustdocumento") != "04";
  const bool documento = nota || inteiro(d, "cdcte") > 0 || inteiro(d, "cdnegociacaosaida") > 0;
  // This method only disables actexcluir and does not enable it again for a title without
  // document, so its normal state has to be set before this runs.
  if (tela_.has("actexcluir") && documento) tela_.setEnabled("actexcluir", false);
  const std::int64_t status = inteiro(d, "cdstduplicata");
  const bool aberta = registro && TModelBaixa::StatusBaixa(static_cast<std::int32_t>(status));
  for (const char* a : {"actbaixa", "actencontrocontas"})
    if (tela_.has(a)) {
      tela_.setVisible(a, aberta);
      tela_.setEnabled(a, aberta);
    }
  const bool rateio = cfg_.boplconta && inteiro(d, "cdsaida") == 0 && inteiro(d, "cdcte") == 0 && registro;
  if (tela_.has("actrateio")) {
    tela_.setVisible("actrateio", rateio);
    tela_.setEnabled("actrateio", rateio);
  }
}

// ---------------------------------------------------------------- editability

void TControllerFrmDuplicata::Editar() {
  const db::Dataset& d = qry_;
  // A stored title that comes from an invoice, CT-e or negotiation must keep matching that
  // document, so its issue and due dates, customer and value are locked. While inserting, this
  // lock is not applied.
  if (qry_.state() != db::Dataset::State::Insert &&
      (inteiro(d, "cdsaida") > 0 || inteiro(d, "cdcte") > 0 || inteiro(d, "cdnegociacaosaida") > 0))
    travar({"dtemissao", "dtvencimento", "cdcliente", "vlduplicata"});
  // Status 2 locks far more of the title, slip numbers and rates included, on top of the locks
  // above. The flag lasts until Liberar clears it.
  editandoQuitada_ = inteiro(d, "cdstduplicata") == 2;
  if (editandoQuitada_)
    travar({"dtemissao", "dtentrada", "dtvencimento", "dtprorrogacao", "cdtpcobranca", "cdrepresentante", "cdcliente",
            "vlduplicata", "prmoradiaria", "prmulta", "dsobservacao", "dsobservacaoboleto", "nunossonumero",
            "nunossonumerodigitoverificador"});
}

void TControllerFrmDuplicata::Liberar() {
  TControllerFrmTitulo::Liberar();
  editandoQuitada_ = false;
}

// ---------------------------------------------------------------- code modes

std::string TControllerFrmDuplicata::TextoModo() const {
  return modo_ == ModoCodigo::Codigo ? "Código" : "Nosso Número";
}

void TControllerFrmDuplicata::ProximoModo() {
  modo_ = modo_ == ModoCodigo::Codigo ? ModoCodigo::NossoNumero : ModoCodigo::Codigo;
}

// Turns a typed nosso número into the title's number. The check digit is cut off because it is
// kept in a column of its own: "88871-3" is looked up as "88871".
std::optional<std::string> TControllerFrmDuplicata::NumeroDoNossoNumero(const std::string& t) {
  const std::string nosso = TControllerDuplicata::ObterNossoNumeroSemDigitoVerificador(core::trimBlanks(t));
  if (nosso.empty()) return std::nullopt;
  const std::int64_t cd = TGetSQL::getInt(
      "select cdduplicata from duplicata where cdempresa=:e and nunossonumero=:n order by cdduplicata",
      {{"e", session().cdempresa()}, {"n", nosso}});
  if (cd == 0) return std::nullopt;
  // The text returned is a title number, so the entry goes back to code mode; a search that finds
  // nothing leaves the mode as it was.
  modo_ = ModoCodigo::Codigo;
  return core::trimRight(TGetSQL::getStr("select nuduplicata from duplicata where cdduplicata=:c", {{"c", cd}}));
}

// ---------------------------------------------------------------- save road

void TControllerFrmDuplicata::Salvar() {
  const db::Dataset& d = qry_;
  // A title from an invoice or CT-e needs neither account nor cost centre, even if the company
  // uses them. A negotiation link gives no exemption here, though it does lock fields in Editar.
  const bool documento = inteiro(d, "cdsaida") > 0 || inteiro(d, "cdcte") > 0;
  const bool rateio = texto(d, "borateio") == "S";
  if (cfg_.boplconta && nulo(d, "nuplconta") && !rateio && !documento) recusar("nuplconta", obrigatorio("plano de contas"));
  if (cfg_.bocntcusto && nulo(d, "nucntcusto") && !rateio && !documento)
    recusar("nucntcusto", obrigatorio("centro de custo"));
}

void TControllerFrmDuplicata::AntesGravar() {
  db::Dataset& d = qry_;
  // The three tests keep the issue date, due date and extension in that order, equal dates
  // allowed. Issue on the 10th, due on the 15th and extension on the 12th passes the first two and
  // fails the third.
  const core::Date emissao = data(d, "dtemissao"), vencimento = data(d, "dtvencimento"),
                   prorrogacao = data(d, "dtprorrogacao");
  if (emissao > vencimento) recusar("dtvencimento", "Data de vencimento deve ser maior ou igual a data de emissão.");
  if (emissao > prorrogacao) recusar("dtprorrogacao", "Data de prorrogação deve ser maior ou igual a data de emissão.");
  if (vencimento > prorrogacao)
    recusar("dtprorrogacao", "Data de prorrogacao deve ser maior ou igual a data de vencimento.");
  if (dinheiro(d, "vlduplicata") <= Currency()) recusar("vlduplicata", "Valor Original deve ser maior zero.");
  if (inteiro(d, "cdcliente") == 0) recusar("cdcliente", obrigatorio("cliente"));
  const bool novo = d.state() == db::Dataset::State::Insert;
  // Only a new title is measured against the limit. LimiteCredito has already told the person when
  // it refuses, so no text is added here.
  if (novo && cfg_.boduplicatalimitecredito && !LimiteCredito()) throw core::Abort();
  // A number typed in edtcodigo wins over the one in the row; if both are empty the title's code
  // becomes its number.
  if (tela_.has("edtcodigo")) {
    const std::string digitado = core::trimBlanks(tela_.text("edtcodigo"));
    if (!digitado.empty()) d.field("nuduplicata").setString(digitado);
  }
  if (nulo(d, "nuduplicata")) d.field("nuduplicata").setString(core::formatInt(inteiro(d, "cdduplicata")));
  if (novo) {
    // A number already used by the company is replaced, not refused: if "150" is taken and
    // GerarCodigo gives 981, the title becomes code 981 with number "981". The loop repeats
    // because the new number may be taken as well, by a title numbered by hand.
    while (TGetSQL::getInt("select count(*) from duplicata where cdempresa=:e and nuduplicata=:n",
                           {{"e", session().cdempresa()}, {"n", texto(d, "nuduplicata")}}) > 0) {
      const std::int32_t c = persistence::TGerar::GerarCodigo("duplicata");
      d.field("cdduplicata").setInt64(c);
      d.field("nuduplicata").setString(core::formatInt(c));
    }
    d.field("vlsaldo").setCurrency(dinheiro(d, "vlduplicata"));
  }
  ui::TRegistro::set_update(d);
}

bool TControllerFrmDuplicata::LimiteCredito() {
  const std::int64_t cliente = inteiro(qry_, "cdcliente");
  const Currency l = masterdata::TModelCliente::VlLimiteCredito(cliente);
  const Currency u = masterdata::TModelCliente::VlCreditoUtilizado(cliente);
  const Currency b = dinheiro(qry_, "vlsaldo").isZero() ? dinheiro(qry_, "vlduplicata") : dinheiro(qry_, "vlsaldo");
  // Reaching the limit exactly is allowed: limit 1000.00 with 800.00 used admits 200.00, while
  // 200.01 goes on to the company's rule.
  if (l >= u + b) return true;
  const std::string L = mascaraFd(l), U = mascaraFd(u), B = mascaraFd(b);
  core::Interaction& person = session().interaction();
  // 1 tells the person and lets the title through, 2 warns and refuses, 3 asks for a signature,
  // and another value allows the title without a message.
  switch (cfg_.cdduplicatalimitecredito) {
    case 1:
      person.inform("O valor do Contas a Receber (" + B + ")\r" + "mais o saldo em aberto (" + U + ")\r" +
                    "excede o valor de limite de crédito (" + L + ").");
      return true;
    case 2:
      person.warn("O valor do contas a receber (" + B + ")\r" + "mais o saldo em aberto (" + U + ")\r" +
                  "excede o valor de limite de crédito (" + L + ").\r" + "Diminua o valor do Contas a Receber para continuar.");
      return false;
    case 3: {
      person.inform("O valor do Contas a Receber (" + B + ")\r" + "mais o saldo em aberto (" + U + ")\r" +
                    "excede o valor de limite de crédito (" + L + ").\r" + "Informe a sua senha para continuar.");
      std::string nome = core::trimRight(
          TGetSQL::getStr("select nmcliente from cliente where cdempresa=:e and cdcliente=:c",
                          {{"e", session().cdempresa()}, {"c", cliente}}));
      PedidoAssinatura pedido;
      pedido.texto = "Liberar o valor " + B + "\r" + "Para o cliente " + core::formatInt(cliente) + " - " + nome + "\r" +
                     "com o valor em aberto de " + U + ".";
      if (!solicitarAssinatura(pedido)) return false;
      // The signer is taken from pedido after solicitarAssinatura has succeeded and may differ
      // from the user logged in. Signer, computer and server time go into the row, so they are
      // stored with the title.
      qry_.field("cdusuariol").setInt64(pedido.cdusuario);
      qry_.field("cdcomputadorl").setInt64(session().cdcomputador());
      qry_.field("tsliberado").setDateTime(session().serverTimestamp());
      return true;
    }
    default:
      return true;
  }
}

// ---------------------------------------------------------------- delete

void TControllerFrmDuplicata::Excluir() {
  // Each ban leaves by an error, and returning normally is what lets the deletion go on; nothing
  // is deleted here.
  const db::Dataset& d = qry_;
  const std::int32_t cd = codigoAtual();
  if (cd == 0) return;
  if (inteiro(d, "cdsaida") > 0 &&
      core::trimRight(TGetSQL::getStr("select nustdocumento from saida where cdempresa=:e and cdsaida=:s",
                                      {{"e", session().cdempresa()}, {"s", inteiro(d, "cdsaida")}})) != "04")
    throw core::ValidationError("Não pode excluir um contas a receber de uma nota fiscal.");
  if (inteiro(d, "cdcte") > 0) throw core::ValidationError("Não pode excluir um contas a receber de um CTE.");
  TModelDuplicata::CheckCobranca(cd, true);
  // A title whose settlements moved money keeps them: deleting it would leave
  // rows without their title.
  if (TControllerDuplicata::ExisteBaixaConta(cd))
    throw core::ValidationError("Não é possível excluir contas a receber que possui baixa.");
}

// ---------------------------------------------------------------- F100

void TControllerFrmDuplicata::Configurar() {
  if (!cfg_.f100) return;
  ConfigurarF100<masterdata::TEmpresaF100Duplicata>("empresaf100duplicata", "vlduplicata");
}

// ---------------------------------------------------------------- calculated fields

void TControllerFrmDuplicata::CalcularCampos(db::Dataset& ds) {
  const std::string digito = texto(ds, "nunossonumerodigitoverificador");
  std::string nosso = texto(ds, "nunossonumero");
  if (!digito.empty()) nosso += "-" + digito;
  ds.field("nossonumero").setString(nosso);
  const core::Date hoje(session().serverTimestamp());
  const core::Date prorrogacao = data(ds, "dtprorrogacao");
  const Currency saldo = dinheiro(ds, "vlsaldo");
  const double mora = ds.field("prmoradiaria").isNull() ? 0 : ds.field("prmoradiaria").asDouble();
  const double multa = ds.field("prmulta").isNull() ? 0 : ds.field("prmulta").asDouble();
  Currency juros;
  // Interest comes from the function handed to the constructor. Without it, without an extension
  // date or with no balance, juros stays zero.
  if (juroDocumento_ && !prorrogacao.isEmpty() && !saldo.isZero())
    juros = juroDocumento_(hoje, prorrogacao, mora, saldo);
  ds.field("vljurosdia").setCurrency(juros);
  Currency vlmulta;
  // The fine starts the day after the extension date and does not grow with the delay: a balance
  // of 200.00 at 2 percent gives 4.00 on day one and on day ninety. kScale takes the scale out of
  // the raw amount before centavos.
  if (!prorrogacao.isEmpty() && hoje > prorrogacao)
    vlmulta = centavos(static_cast<long double>(saldo.raw()) * multa / 100 / Currency::kScale);
  ds.field("vlmultadia").setCurrency(vlmulta);
}

std::string TControllerFrmDuplicata::TextoJuroDiario() const {
  // Taken from espelho_, so it follows the row loaded by the last RegistroMudou, not rates being
  // typed.
  return "Valor do Juros Diário " + mascaraFd(espelho_.getValorMoraJuros());
}

}  // namespace orvane::finance
