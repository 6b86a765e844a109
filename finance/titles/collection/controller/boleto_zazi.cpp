/*
 * Turns receivables into bank slips and produces their previews, PDFs and CNAB remittance files. A
 * job starts with Carregar, which fills the setting and account that the other steps read; the
 * bank layout, beneficiary and print form are configured next, and only then are titles added to
 * the component's list, which the print, PDF and remittance calls consume. Values shared by the
 * titles of one job are cached in Lidos and dropped when a setting is loaded. Numbers are taken
 * optimistically: slip and remittance numbers are stored only if no other workstation got there
 * first. Problems in the registered data are raised as ValidationError with a text for the person.
 */
#include "finance/titles/collection/controller/boleto_zazi.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unordered_map>
#include <utility>

#include "core/errors.h"
#include "core/text.h"
#include "finance/bankslips/banks/bancos.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/core/remessa.h"
#include "finance/bankslips/print/boletofc.h"
#include "finance/bankslips/template/cnabfield.h"
#include "finance/titles/collection/controller/debito_automatico_remessa.h"
#include "finance/titles/collection/controller/retorno_cobranca.h"
#include "finance/titles/collection/model/cobranca.h"
#include "finance/titles/collection/orm/cobranca.h"
#include "finance/titles/payables/orm/valores.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/customers/orm/pessoa.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/os/random.h"
#include "platform/os/system.h"

namespace orvane::finance {

namespace fs = std::filesystem;
namespace db = platform::db;
namespace bs = bankslips;
using persistence::session;
using persistence::TGetSQL;

namespace {

// Function-local static: it is built at the first call, so installing the form does not depend on
// the order in which other units initialise their globals.
TBoletoZazi::FormularioBoleto& formulario() {
  static TBoletoZazi::FormularioBoleto f;
  return f;
}

// All three callables must be set; a partly filled form counts as none, so callers can invoke any
// of them without testing it.
const TBoletoZazi::FormularioBoleto& formularioInstalado() {
  const TBoletoZazi::FormularioBoleto& f = formulario();
  if (!f.criar || !f.ehModelo || !f.padrao)
    throw core::ValidationError("A impressão do boleto não está disponível.");
  return f;
}

core::Date maisDias(core::Date d, std::int64_t n) { return core::Date(d.dateTime().addDays(n)); }

// "12345-6" gives "12345"; text without a hyphen comes back whole.
std::string antesDoHifen(const std::string& s) {
  const auto i = s.find('-');
  return i == std::string::npos ? s : s.substr(0, i);
}

// The company's data a slip carries.
struct DadosEmpresa {
  std::string rzsocial, nmempresa, nucnpj, dsendereco, dsnumero, dscomplemento, nmbairro, nucep, nufone1;
  std::int32_t cdmunicipio = 0, cduf = 0;
  bool limitePagamento = false, semAvalista = false;
};

// When the company has no row, the defaults stay: empty texts, zero codes and both options off. No
// error is raised here.
DadosEmpresa lerEmpresa() {
  DadosEmpresa e;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select rzsocial, nmempresa, nucnpj, dsendereco, dsnumero, dscomplemento, nmbairro, nucep, nufone1, "
                   "cdmunicipio, cduf, bolimitepagtoboleto, bosemavalistaboleto from empresa where cdempresa=:e");
  st.set("e", session().cdempresa());
  st.execute();
  if (st.fetch()) {
    // Nulls become empty text and trailing blanks are cut. The indexes below follow the column
    // order of the select, so a column added in the middle shifts all those after it.
    auto t = [&](int i) { return st.isNull(i) ? std::string() : core::trimRight(st.asString(i)); };
    e.rzsocial = t(0);
    e.nmempresa = t(1);
    e.nucnpj = t(2);
    e.dsendereco = t(3);
    e.dsnumero = t(4);
    e.dscomplemento = t(5);
    e.nmbairro = t(6);
    e.nucep = t(7);
    e.nufone1 = t(8);
    e.cdmunicipio = st.isNull(9) ? 0 : static_cast<std::int32_t>(st.asInt64(9));
    e.cduf = st.isNull(10) ? 0 : static_cast<std::int32_t>(st.asInt64(10));
    e.limitePagamento = t(11) == "S";
    e.semAvalista = t(12) == "S";
  }
  st.closeCursor();
  tr.commit();
  return e;
}

// An instruction code as the banks take it: two characters, zero-filled.
std::string instrucao(const std::string& v) {
  // Blank stays empty instead of becoming zeros, so a missing instruction is not sent as a code;
  // "5" becomes "05".
  const std::string t = core::trimBlanks(v);
  return t.empty() ? std::string() : bs::zeroFillCut(t, 2);
}

// Splits at CRLF or LF, drops blank lines and keeps leading spaces. A CR standing alone is removed
// without breaking the line.
std::vector<std::string> linhas(const std::string& texto) {
  std::vector<std::string> out;
  for (std::string l : core::split(core::replaceAll(texto, "\r\n", "\n"), '\n')) {
    l = core::trimRight(core::replaceAll(l, "\r", ""));
    if (!l.empty()) out.push_back(l);
  }
  return out;
}

// A name of a file the person gets: no path characters, no "..".
std::string semCaminho(std::string s) {
  // Dropping characters can bring dots together, so ".." is collapsed after the filter and
  // repeatedly: "a...b" becomes "a..b" in one pass and "a.b" in the next. Leading dots go last,
  // and a name with nothing left becomes "boleto".
  std::string out;
  for (char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
        c == '|')
      continue;
    out += c;
  }
  while (out.find("..") != std::string::npos) out = core::replaceAll(out, "..", ".");
  out = core::trimBlanks(out);
  while (!out.empty() && out.front() == '.') out.erase(0, 1);
  return out.empty() ? std::string("boleto") : out;
}

// The agency or account number of the collecting account fits its bank layout's field:
// the slip's setters cut a longer one to its leftmost digits, and slips and remittances
// would then carry another agency or account.
void conferirLargura(const std::string& numero, int largura, const char* campo, const std::string& nomeConta) {
  // Leading zeros do not count: "00123" has three digits and fits a width of 3. A number made only
  // of zeros is reduced to nothing and passes. A width of zero or less turns the check off.
  std::string digitos = bs::digitsOnly(numero);
  digitos.erase(0, std::min(digitos.find_first_not_of('0'), digitos.size()));
  if (largura > 0 && digitos.size() > static_cast<std::size_t>(largura))
    throw core::ValidationError(std::string(campo) + " " + digitos + " (conta " + nomeConta + ") tem " +
                                std::to_string(digitos.size()) + " dígitos; o layout de cobrança do banco aceita até " +
                                std::to_string(largura) + ".\rCorrija o cadastro da conta.");
}

}  // namespace

// Replaces the form for the whole process. An instance built earlier without a printer picks it up
// at its first ZAZiBoletoFC call.
void TBoletoZazi::instalarFormulario(FormularioBoleto f) { formulario() = std::move(f); }

// The customers by code (checked for a slip once each), the bank's days to
// interest, the company's two slip options and the processing time: the same
// for every title of a job, so a remittance of thousands of slips reads each
// once instead of once a title.
struct TBoletoZazi::Lidos {
  // Only customers that passed the slip check are stored here.
  std::unordered_map<std::int64_t, masterdata::TCliente> clientes;
  // Optional, so that a stored value of zero days is told apart from one not read yet.
  std::optional<std::int32_t> diasJuros;
  std::optional<std::pair<bool, bool>> opcoesEmpresa;  // payment limit, no guarantor
  std::optional<core::DateTime> processamento;
};

// Created at first use; Carregar discards it, because the days to interest belong to the bank of
// the account loaded then.
TBoletoZazi::Lidos& TBoletoZazi::lidos() {
  if (!lidos_) lidos_ = std::make_unique<Lidos>();
  return *lidos_;
}

// A missing form is tolerated here, so work that prints nothing, such as ValidarArquivo, can use
// an instance without one. The printer is then demanded by ZAZiBoletoFC.
TBoletoZazi::TBoletoZazi()
    : boleto_(std::make_unique<bs::TZAZiBoleto>()),
      printer_(formulario().criar ? formulario().criar() : nullptr) {
  bs::registrarLayoutsBancarios();
}

bs::TZAZiBoletoFCClass& TBoletoZazi::ZAZiBoletoFC() {
  if (!printer_) printer_ = formularioInstalado().criar();
  return *printer_;
}

// ConfigurarImpressao hands the component a plain pointer to the printer. Left to the language,
// members die in reverse order of declaration and the printer would go before the component that
// points to it.
TBoletoZazi::~TBoletoZazi() {
  // The component goes first, then the printer.
  boleto_.reset();
  printer_.reset();
  // The error_code form of remove reports failure without throwing, which a destructor must not
  // do; a template still held open simply stays in the temporary folder.
  std::error_code ec;
  if (!arquivoModelo_.empty()) fs::remove(fs::path(arquivoModelo_), ec);
}

void TBoletoZazi::Carregar(std::int32_t acdsetboleto) {
  // Dropped before anything is read, so even a failed load leaves no cached values of the previous
  // setting.
  lidos_.reset();
  if (!SetBoleto.Ler(acdsetboleto))
    throw core::ValidationError("Configuração de boleto " + core::formatInt(acdsetboleto) + " não encontrada.");
  // A fresh account, so that no field of a previously loaded one survives into this job.
  Conta = TConta();
  Conta.cdempresa = session().cdempresa();
  Conta.cdconta = SetBoleto.cdconta;
  carregarRegistro(Conta, "select * from conta where cdempresa=:e and cdconta=:c",
                   {{"e", session().cdempresa()}, {"c", SetBoleto.cdconta}});
}

// Case numbers are the banks' clearing codes. A new bank needs its case here; until then
// Configurarbanco refuses the account because of cobNenhum.
bs::TZAZiTipoCobranca TBoletoZazi::LayoutDoBanco(std::int32_t cdbanco) {
  switch (cdbanco) {
    case 1: return bs::cobBancoDoBrasil;
    case 4: return bs::cobBancoDoNordeste;
    case 21: return bs::cobBanestes;
    case 33: return bs::cobSantander;
    case 41: return bs::cobBanrisul;
    case 70: return bs::cobBRB;
    case 85: return bs::cobBancoCECRED;
    case 104: return bs::cobCaixaEconomica;
    case 237: return bs::cobBradesco;
    case 341: return bs::cobItau;
    case 389: return bs::cobBancoMercantil;
    case 399: return bs::cobHSBC;
    case 422: return bs::cobBancoSafra;
    case 748: return bs::cobSicred;
    case 756: return bs::cobBancoob;
    default: return bs::cobNenhum;
  }
}

// Needs Carregar first. The layout is selected before the widths are asked for, since the widths
// come from the selected layout.
void TBoletoZazi::Configurarbanco() {
  const bs::TZAZiTipoCobranca tipo = LayoutDoBanco(Conta.cdbanco);
  if (tipo == bs::cobNenhum)
    throw core::ValidationError("O banco " + core::formatInt(Conta.cdbanco) + " da conta " + Conta.nmconta +
                                " não tem layout de cobrança por boleto.\rEscolha na conta um dos bancos de cobrança.");
  boleto_->Banco().setTipoCobranca(tipo);
  // A beneficiary filled before the layout (bank 237) takes the layout's widths.
  bs::TZAZiCedente& c = boleto_->Cedente();
  // "00123" gives "123", "000" gives "0" and empty stays empty.
  auto semZeros = [](const std::string& v) {
    const auto i = v.find_first_not_of('0');
    return i == std::string::npos ? std::string(v.empty() ? "" : "0") : v.substr(i);
  };
  conferirLargura(c.Agencia(), boleto_->Banco().TamanhoAgencia(), "A agência", Conta.nmconta);
  conferirLargura(c.Conta(), boleto_->Banco().TamanhoConta(), "O número da conta", Conta.nmconta);
  // Zeros are stripped before the number is set again under the layout. The setter keeps the
  // leftmost digits, so with a width of 4 "0001234" would be cut to "0001", while "1234" fits
  // whole.
  if (!c.Agencia().empty()) c.setAgencia(semZeros(c.Agencia()));
  if (!c.Conta().empty()) c.setConta(semZeros(c.Conta()));
  // ConfigurarCedente reads this choice when it builds Santander's transmission code, so for that
  // bank this method has to run first.
  boleto_->LayoutRemessa = SetBoleto.cnab400() ? bs::c400 : bs::c240;
  // A blank folder leaves the component's own; GerarArquivoRemessa then asks the person for one.
  if (!core::trimBlanks(SetBoleto.dspathremessa).empty()) boleto_->DirArqRemessa = core::trimBlanks(SetBoleto.dspathremessa);
}

// Joins three sources: the company row read here, and the Conta and SetBoleto left by Carregar. It
// also depends on the layout currently selected in the component, for the widths and for the
// bank-specific codes at the end.
void TBoletoZazi::ConfigurarCedente() {
  const DadosEmpresa e = lerEmpresa();
  bs::TZAZiCedente& c = boleto_->Cedente();
  c.Nome = e.rzsocial;
  c.FantasiaCedente = e.nmempresa;
  // The setter is called only when there are digits, so a company without a CNPJ leaves the field
  // untouched.
  if (!masterdata::digitos(e.nucnpj).empty()) c.setCNPJCPF(e.nucnpj);
  c.TipoInscricao = bs::pJuridica;
  c.Logradouro = e.dsendereco;
  c.NumeroRes = e.dsnumero;
  c.Complemento = e.dscomplemento;
  c.Bairro = e.nmbairro;
  c.Cidade = masterdata::referencias().nmmunicipio(e.cdmunicipio);
  c.UF = masterdata::referencias().sguf(e.cduf);
  c.CEP = e.nucep;
  c.Telefone = e.nufone1;
  c.CodigoCedente = core::trimBlanks(SetBoleto.cdcedente);
  c.Modalidade = core::trimBlanks(SetBoleto.dsmodalidade);
  c.Convenio = core::trimBlanks(SetBoleto.nuconvenio);
  // Codes outside 1 to 3 fall to "bank does not reissue"; in the next switch, codes outside 1 to 4
  // fall to vendor.
  switch (SetBoleto.cdsetboletorespemissao) {
    case 1: c.ResponEmissao = bs::tbCliEmite; break;
    case 2: c.ResponEmissao = bs::tbBancoEmite; break;
    case 3: c.ResponEmissao = bs::tbBancoReemite; break;
    default: c.ResponEmissao = bs::tbBancoNaoReemite; break;
  }
  switch (SetBoleto.cdsetboletocaractitulo) {
    case 1: c.CaracTitulo = bs::tcSimples; break;
    case 2: c.CaracTitulo = bs::tcVinculada; break;
    case 3: c.CaracTitulo = bs::tcCaucionada; break;
    case 4: c.CaracTitulo = bs::tcDescontada; break;
    default: c.CaracTitulo = bs::tcVendor; break;
  }
  c.TipoCarteira = SetBoleto.cdtpcarteiraboleto == 1 ? bs::tctRegistrada : bs::tctSimples;

  // Agency and account are written number, "-", digit.
  const std::string agencia = core::trimBlanks(Conta.nuagencia);
  // "1234-5" gives agency "1234" and digit "5". Without a hyphen the whole text is the agency and
  // the digit is empty.
  const auto ha = agencia.find('-');
  // Checked against the layout selected now (Bradesco's beneficiary is filled before
  // its layout, whose widths Configurarbanco checks again).
  conferirLargura(ha == std::string::npos ? agencia : agencia.substr(0, ha), boleto_->Banco().TamanhoAgencia(),
                    "A agência", Conta.nmconta);
  c.setAgencia(ha == std::string::npos ? agencia : agencia.substr(0, ha));
  // Bank 748 keeps two characters after the hyphen, the others one: "0101-12" gives "12" there and
  // "1" elsewhere. A hyphen at the very end yields an empty digit, not an exception.
  c.AgenciaDigito = ha == std::string::npos ? std::string() : agencia.substr(ha + 1, Conta.cdbanco == 748 ? 2 : 1);
  const std::string conta = core::trimBlanks(Conta.nuconta);
  const auto hc = conta.find('-');
  if (hc == std::string::npos) {
    c.setConta("");
    c.ContaDigito.clear();
  } else {
    conferirLargura(conta.substr(0, hc), boleto_->Banco().TamanhoConta(), "O número da conta", Conta.nmconta);
    // Punctuation inside the number is dropped: "12.345-6" gives account "12345" and digit "6".
    c.setConta(bs::digitsOnly(conta.substr(0, hc)));
    c.ContaDigito = conta.substr(hc + 1, Conta.cdbanco == 399 ? 2 : 1);  // HSBC's account has two check digits
  }
  const bs::TZAZiTipoCobranca tipo = boleto_->Banco().TipoCobranca();
  // Santander's code depends on the CNAB layout: with 240 it is the agency plus 11 characters of
  // the beneficiary code, with 400 it ends in up to eight characters of the account, skipping the
  // first two. An account held as "0130001234" contributes "30001234". The size test matters
  // because substr throws when it starts beyond the end of the text.
  if (tipo == bs::cobSantander) {
    if (boleto_->LayoutRemessa == bs::c240)
      c.CodigoTransmissao = c.Agencia() + bs::zeroFillCut(bs::firstChars(c.CodigoCedente, 11), 11);
    else
      c.CodigoTransmissao = c.Agencia() + c.AgenciaDigito + c.CodigoCedente +
                            (c.Conta().size() > 2 ? c.Conta().substr(2, 8) : std::string());
  } else {
    c.CodigoTransmissao = c.Agencia() + c.AgenciaDigito + c.CodigoCedente + c.Conta();
  }
  if (tipo == bs::cobBancoob) c.DigitoVerificadorAgenciaConta = "0";
}

void TBoletoZazi::ConfigurarImpressao(const std::string& coluna) {
  // The column name is joined into the SQL text, where a parameter cannot stand for an identifier,
  // so only these three names may pass. Keep this test ahead of the query.
  if (coluna != "dsboleto" && coluna != "dsboletocarne" && coluna != "dsboletofatura")
    throw core::ValidationError("Modelo de impressão do boleto desconhecido: " + coluna);
  // The template is declarative (nothing of it runs) and goes to the user's
  // temporary folder, never beside the program.
  std::string modelo =
      TGetSQL::getStr("select " + coluna + " from setboleto where cdempresa=:e and cdsetboleto=:s",
                      {{"e", session().cdempresa()}, {"s", SetBoleto.cdsetboleto}});
  // Blank is an error, but text that is not a template of ours is replaced by the built-in form of
  // the same column.
  if (core::trimBlanks(modelo).empty()) throw core::ValidationError("Não está configurado a impressão do boleto.");
  const FormularioBoleto& f = formularioInstalado();
  if (!f.ehModelo(modelo)) modelo = f.padrao(coluna);
  std::error_code ec;
  // One instance keeps one template file at a time: the previous one is removed before its name is
  // overwritten, otherwise the destructor could no longer find it.
  if (!arquivoModelo_.empty()) fs::remove(fs::path(arquivoModelo_), ec);
  arquivoModelo_ = ArquivoTemporario(coluna, "fr3");
  {
    // The inner block closes the stream, and so flushes it, before the print component receives
    // the path. Binary mode writes the template bytes without line-end translation.
    std::ofstream out(fs::path(arquivoModelo_), std::ios::binary | std::ios::trunc);
    out << modelo;
    if (!out) throw core::ValidationError("Não foi possível gravar o modelo do boleto em\r" + arquivoModelo_);
  }
  bs::TZAZiBoletoFCClass& impressora = ZAZiBoletoFC();
  impressora.FastReportFile = arquivoModelo_;
  impressora.LayOut = coluna == "dsboletocarne" ? bs::lCarne : coluna == "dsboletofatura" ? bs::lFatura : bs::lPadrao;
  impressora.SoftwareHouse = "Orvane";
  // The component gets a pointer, not ownership; printer_ must outlive its use.
  boleto_->setZAZiBoletoFC(&impressora);
}

// Expects the setting, layout and beneficiary to be configured already. The caller's receivable is
// changed: it can come back with refreshed values, a number, a setting and rates.
bool TBoletoZazi::AdicionarTitulo(std::int32_t acdsetboleto, TDuplicata& d, int parcela, int total, bool provisorio) {
  Lidos& lido = lidos();
  // The customer check runs before the title is created, so a customer it refuses leaves no
  // half-filled title in the list. Its exception also skips the emplace, and the next title of
  // that customer is checked again.
  auto achado = lido.clientes.find(d.cdcliente);
  if (achado == lido.clientes.end()) {
    masterdata::TCliente c;
    masterdata::selecionar(c, "cdcliente=:c", {{"c", d.cdcliente}});
    c.cdcliente = d.cdcliente;
    c.ConsistirDadosparaBoleto();
    achado = lido.clientes.emplace(d.cdcliente, std::move(c)).first;
  }
  const masterdata::TCliente& cliente = achado->second;

  // A list read before a settlement, a prorogation or an edit on another
  // workstation would put a balance or a date on the slip that the title no
  // longer has: the stored ones go.
  if (!tituloslidos_ && d.cdduplicata != 0) {
    // Only the value, the balance and the two due dates are refreshed; the message and the rest
    // stay as the caller has them, unsaved edits included. AdicionarTitulosCobranca sets
    // tituloslidos_ to avoid this read for each title. If the row is not found, the caller's
    // figures are used.
    TDuplicata gravada;
    if (carregarRegistro(gravada, "select * from duplicata where cdempresa=:e and cdduplicata=:d",
                         {{"e", d.cdempresa != 0 ? d.cdempresa : session().cdempresa()}, {"d", d.cdduplicata}})) {
      d.vlduplicata = gravada.vlduplicata;
      d.vlsaldo = gravada.vlsaldo;
      d.dtvencimento = gravada.dtvencimento;
      d.dtprorrogacao = gravada.dtprorrogacao;
    }
  }

  bs::TZAZiTitulo& t = boleto_->CriarTituloNaLista();
  // Looks at the counter without moving it: with 41 stored the slip shows 42, and an empty counter
  // shows 1. The number is put in the caller's copy only, so that copy then no longer looks
  // unnumbered.
  if (provisorio && core::trimBlanks(d.nunossonumero).empty()) {
    d.nunossonumero = core::formatInt(TGetSQL::getInt(
        "select coalesce(nuboleta, 0) + 1 from setboleto where cdempresa=:e and cdsetboleto=:s",
        {{"e", session().cdempresa()}, {"s", acdsetboleto}}));
  } else if (core::trimBlanks(d.nunossonumero).empty()) {
    // The number, the setting and the rates go to the receivable in the
    // transaction that takes the number; a receivable another workstation
    // numbered meanwhile keeps that number and no number is spent.
    db::Transaction tr(session().confire());
    // Incremented inside the same transaction as the update below, so a rollback also gives the
    // number back.
    const std::int32_t n = TSetBoleto::Incrementar(tr, session().cdempresa(), acdsetboleto, "nuboleta");
    double prmulta = d.prmulta, prjuros = d.prmoradiaria;
    // A positive rate of the account wins over the receivable's own: 2 on the account and 1 on the
    // receivable saves 2, while 0 on the account keeps 1.
    if (Conta.prmulta > 0) prmulta = Conta.prmulta;
    if (Conta.prjuros > 0) prjuros = Conta.prjuros;
    const core::DateTime agora = session().serverTimestamp();
    // The test for an empty number inside the update settles the race between workstations: only
    // the first one finds the row still unnumbered.
    const std::int64_t gravados = tr.execute(
        "update duplicata set nunossonumero=:n, cdsetboleto=:s, prmulta=:m, prmoradiaria=:j, tsalteracao=:ts, "
        "cdusuarioa=:u, cdcomputadora=:cp where cdduplicata=:d and coalesce(trim(nunossonumero),'')=''",
        {{"n", core::formatInt(n)},
         {"s", acdsetboleto},
         {"m", prmulta},
         {"j", prjuros},
         {"ts", agora},
         {"u", session().cdusuario()},
         {"cp", session().cdcomputador()},
         {"d", d.cdduplicata}});
    // The caller's copy changes only after the commit, so it never shows a number that was not
    // stored.
    if (gravados == 1) {
      tr.commit();
      d.nunossonumero = core::formatInt(n);
      d.cdsetboleto = acdsetboleto;
      d.prmulta = prmulta;
      d.prmoradiaria = prjuros;
    } else {
      // The number was taken elsewhere since the caller read the receivable; give ours back and
      // use the stored one on this slip.
      tr.rollback();
      d.nunossonumero = core::trimRight(TGetSQL::getStr("select nunossonumero from duplicata where cdduplicata=:d",
                                                        {{"d", d.cdduplicata}}));
    }
  }

  // The extended date, when there is one, replaces the due date, and the dates computed below
  // count from it.
  const core::Date vencimento = d.dtprorrogacao.isEmpty() ? d.dtvencimento : d.dtprorrogacao;
  if (!lido.diasJuros)
    lido.diasJuros = static_cast<std::int32_t>(
        TGetSQL::getInt("select nudiasdtjuros from banco where cdbanco=:b", {{"b", Conta.cdbanco}}));
  const std::int32_t diasJuros = *lido.diasJuros;
  t.setTotalParcelas(total);
  t.setParcela(parcela);
  t.setVencimento(vencimento);
  t.DataBaixa = vencimento;
  if (!lido.opcoesEmpresa) {
    const DadosEmpresa e = lerEmpresa();
    lido.opcoesEmpresa = std::make_pair(e.limitePagamento, e.semAvalista);
  }
  if (lido.opcoesEmpresa->first) t.DataLimitePagto = maisDias(vencimento, 360);
  if (SetBoleto.nudiasprotesto > 0) t.setDataProtesto(maisDias(vencimento, SetBoleto.nudiasprotesto));
  // The fine starts the bank's number of days after the due date: due on the 10th with 1 day gives
  // the 11th. Interest uses the same date when there is a daily rate.
  t.DataMulta = maisDias(vencimento, diasJuros);
  // Read once, so that the slips of one job carry the same processing time.
  if (!lido.processamento) lido.processamento = session().serverTimestamp();
  t.DataProcessamento = *lido.processamento;
  t.DataDocumento = d.dtemissao;
  t.SeuNumero = d.nuduplicata;
  // The remittance wallet takes precedence; the plain wallet is the fallback when it is blank.
  t.setCarteira(core::trimBlanks(SetBoleto.nucarteiraremessa).empty() ? core::trimBlanks(SetBoleto.nucarteira)
                                                                       : core::trimBlanks(SetBoleto.nucarteiraremessa));
  t.EspecieDoc = core::trimBlanks(SetBoleto.dsespecie);
  t.EspecieMod = "R$";
  t.setNossoNumero(antesDoHifen(core::trimBlanks(d.nunossonumero)));
  // A message on the receivable replaces both the slip note and the setting's instructions; it is
  // not added to them.
  t.Mensagem = linhas(core::trimBlanks(d.dsmensagem).empty() ? d.dsobservacaoboleto + SetBoleto.dsinstrucaoboleta
                                                              : d.dsmensagem);
  t.Instrucao1 = instrucao(SetBoleto.dsinstrucao1);
  t.Instrucao2 = instrucao(SetBoleto.dsinstrucao2);
  t.LocalPagamento = SetBoleto.dslocalpagamento;
  t.Aceite = SetBoleto.boaceite == "S" ? bs::atSim : bs::atNao;
  // The slip charges the balance, not the face value: a receivable of 100 with a balance of 60
  // gives a slip of 60.
  t.setValorDocumento(d.vlsaldo);
  t.ValorMoraJuros = 0;
  if (d.prmoradiaria > 0) {
    t.DataMoraJuros = maisDias(vencimento, diasJuros);
    t.ValorMoraJuros = d.getValorMoraJuros().toDouble();
  }
  t.ValorDesconto = {};
  t.ValorAbatimento = {};
  t.PercentualMulta = d.prmulta;

  bs::TZAZiSacado& p = t.Sacado;
  p.NomeSacado = cliente.rzsocial;
  p.CNPJCPF = masterdata::digitos(cliente.tppessoa == "F" ? cliente.nucpf : cliente.nucnpj);
  // The fallback is made field by field, not for the address as a whole: a billing street with a
  // blank billing number is joined to the main address's number.
  auto ou = [](const std::string& cobranca, const std::string& principal) {
    return core::trimBlanks(cobranca).empty() ? principal : cobranca;
  };
  p.Logradouro = ou(cliente.dsendcbrnc, cliente.dsendereco);
  p.Numero = ou(cliente.dsnumcbrnc, cliente.dsnumero);
  p.Bairro = ou(cliente.nmbaicbrnc, cliente.nmbairro);
  p.Cidade = masterdata::referencias().nmmunicipio(cliente.cdmunicipiocbrnc != 0 ? cliente.cdmunicipiocbrnc
                                                                                 : cliente.cdmunicipio);
  p.UF = masterdata::referencias().sguf(cliente.cdufcbrnc != 0 ? cliente.cdufcbrnc : cliente.cduf);
  p.CEP = masterdata::digitos(cliente.nucepcbrnc).empty() ? masterdata::digitos(cliente.nucep)
                                                          : masterdata::digitos(cliente.nucepcbrnc);
  // The number of digits decides: 11 is a CPF (person), 14 a CNPJ (company), anything else goes as
  // other.
  p.Pessoa = p.CNPJCPF.size() == 11 ? bs::pFisica : p.CNPJCPF.size() == 14 ? bs::pJuridica : bs::pOutras;
  t.TextoLivre = d.dstextolivre;
  // Copied before the bank 33 block shortens SeuNumero, so the document number keeps its full
  // text.
  t.NumeroDocumento = t.SeuNumero;
  if (Conta.cdbanco == 33) {
    // For this bank the second instruction goes as typed in the setting, without the two-character
    // fill, and SeuNumero is held to ten characters: "12345678901/2" becomes "1234567890".
    t.Instrucao2 = SetBoleto.dsinstrucao2;
    t.SeuNumero = bs::zeroFillCut(bs::firstChars(t.SeuNumero, 10), 10);
    if (lido.opcoesEmpresa->second) p.SacadoAvalista.Pessoa = bs::pNenhum;
  }
  return true;
}

// Receivables that are gone or no longer open are collected in a text and skipped, so one bad row
// does not stop the rest. An exception from AdicionarTitulo, such as a refused customer, does stop
// the whole collection.
bool TBoletoZazi::AdicionarTitulosCobranca(const TCobranca& cobranca) {
  bool algum = false;
  std::string fora;
  // The collection's receivables in one read, taken in its rows' order.
  TduplicataList lidas;
  lidas.LerSql("select d.* from itcobranca i join duplicata d on d.cdempresa=i.cdempresa and "
               "d.cdduplicata=i.cdduplicata where i.cdempresa=:e and i.cdcobranca=:c",
               {{"e", session().cdempresa()}, {"c", cobranca.cdcobranca}});
  // The plain pointers stay valid when lidas grows further down: its items are unique_ptr, so the
  // receivables themselves do not move.
  std::unordered_map<std::int32_t, TDuplicata*> porCodigo;
  for (auto& d : lidas) porCodigo[d->cdduplicata] = d.get();
  // A long collection shows its slips as they go into the file (every hundredth:
  // each showing lets the window work run).
  auto progresso = session().interaction().startProgress("Remessa da cobrança", 1);
  const std::size_t todos = cobranca.itcobranca.items.size();
  progresso->setMax(0, static_cast<double>(todos));
  std::size_t feitos = 0;
  for (const auto& item : cobranca.itcobranca) {
    // True for items 1, 101, 201 and so on, so a short collection also shows its first slip.
    if (++feitos % 100 == 1) {
      progresso->setText(0, "Boleto " + std::to_string(feitos) + " de " + std::to_string(todos));
      progresso->setPosition(0, static_cast<double>(feitos));
    }
    TDuplicata* achada = nullptr;
    if (const auto it = porCodigo.find(item->cdduplicata); it != porCodigo.end()) achada = it->second;
    if (!achada) {
      TDuplicata avulsa;  // a row of the collection not stored (yet) under it
      if (!carregarRegistro(avulsa, "select * from duplicata where cdempresa=:e and cdduplicata=:d",
                            {{"e", session().cdempresa()}, {"d", item->cdduplicata}})) {
        fora += "Contas a receber " + item->nuduplicata + " não existe mais.\r";
        continue;
      }
      // Moved into the list so that it is owned there like the receivables read in bulk.
      lidas.items.push_back(std::make_unique<TDuplicata>(std::move(avulsa)));
      achada = lidas.items.back().get();
    }
    TDuplicata& d = *achada;
    // Statuses 1 and 4 are the ones accepted as open.
    if (d.cdstduplicata != 1 && d.cdstduplicata != 4) {
      fora += "Contas a receber " + d.nuduplicata + " não está em aberto.\r";
      continue;
    }
    // Raised for this one call and lowered on both ways out. Left on after an exception, it would
    // make a later AdicionarTitulo trust stale balances and dates.
    tituloslidos_ = true;
    try {
      AdicionarTitulo(cobranca.cdsetboleto, d, 1, 1);
    } catch (...) {
      tituloslidos_ = false;
      throw;
    }
    tituloslidos_ = false;
    algum = true;
  }
  // The progress display is closed before the warning is shown.
  progresso.reset();
  if (!fora.empty())
    session().interaction().warn("Ficaram fora do arquivo da cobrança " + core::formatInt(cobranca.cdcobranca) +
                                 ":\r" + fora);
  return algum;
}

// Only a name is chosen; the caller creates the file. Eight random hex digits follow the base, as
// in "carne-0a1b2c3d.pdf", and a name already present leads to another draw.
std::string TBoletoZazi::ArquivoTemporario(const std::string& base, const std::string& extensao) {
  const fs::path pasta = platform::os::userTempDir();
  const std::string nome = semCaminho(base);
  static const char kHex[] = "0123456789abcdef";
  for (;;) {
    std::string sufixo;
    for (int i = 0; i < 8; ++i) sufixo += kHex[platform::os::randomUpTo(15)];
    const fs::path p = pasta / (nome + "-" + sufixo + "." + extensao);
    std::error_code ec;
    if (!fs::exists(p, ec)) return p.string();
  }
}

// Works on the titles already in the component's list; -1 selects them all instead of a single
// one.
std::string TBoletoZazi::pdf(const std::string& base) {
  ZAZiBoletoFC().setNomeArquivo(ArquivoTemporario(base, "pdf"));
  ZAZiBoletoFC().IndiceImprimirIndividual = -1;
  return boleto_->GerarPDF();
}

bool TBoletoZazi::imprimir() {
  // Every title through the print component: its preview, from which the
  // person prints, or the printer when the preview is turned off.
  ZAZiBoletoFC().IndiceImprimirIndividual = -1;
  ZAZiBoletoFC().Filtro = bs::fiNenhum;
  boleto_->Imprimir();
  return true;
}

std::string TBoletoZazi::GerarPDFCarneInterno() { return pdf("carne"); }

// Carregar comes first because the other steps read SetBoleto and Conta. The template is prepared
// before the bank, so a setting without one fails before any layout work and before a slip number
// is taken.
void TBoletoZazi::PrepararImpressao(std::int32_t acdsetboleto, const std::string& coluna) {
  Carregar(acdsetboleto);
  ConfigurarImpressao(coluna);
  if (Conta.cdbanco == 237) {
    ConfigurarCedente();
    Configurarbanco();
  } else {
    Configurarbanco();
    ConfigurarCedente();
  }
}

// Uses the setting stored in the receivable, unlike GerarPDFBoleto, whose caller names the
// setting.
bool TBoletoZazi::ImprimirBoleto(TDuplicata& d, const std::string& coluna) {
  PrepararImpressao(d.cdsetboleto, coluna);
  AdicionarTitulo(d.cdsetboleto, d, 1, 1);
  return imprimir();
}

std::string TBoletoZazi::GerarPDFBoleto(std::int32_t acdsetboleto, TDuplicata& d, const std::string& coluna) {
  PrepararImpressao(acdsetboleto, coluna);
  AdicionarTitulo(acdsetboleto, d, 1, 1);
  // The slash is replaced here because ArquivoTemporario would drop it: "123/1" becomes "123-1"
  // and not "1231".
  return pdf("boleto " + core::replaceAll(d.nuduplicata, "/", "-"));
}

std::string TBoletoZazi::GerarArquivoRemessa(TCobranca& cobranca) {
  // Automatic debit is handed over before any slip setting is loaded. A kind other than 1 or 2
  // gives an empty name.
  if (cobranca.cdtpremessa == 2) return TZaziDebitoAutomaticoRemessa().Gerar(cobranca.cdcobranca);
  if (cobranca.cdtpremessa != 1) return {};
  Carregar(cobranca.cdsetboleto);
  // The slip form is prepared for a remittance too, so a missing form or an empty "dsboleto"
  // template raises before the file is built.
  ConfigurarImpressao("dsboleto");
  Configurarbanco();
  ConfigurarCedente();
  // Slip numbers are committed title by title in here, so receivables keep them even if the person
  // then cancels the folder choice.
  if (!AdicionarTitulosCobranca(cobranca)) return {};
  std::error_code ec;
  // The person is asked when the setting has no folder, or when its folder does not exist on this
  // machine. The answer serves this instance only and is not saved to the setting.
  if (core::trimBlanks(SetBoleto.dspathremessa).empty() || !fs::is_directory(fs::path(boleto_->DirArqRemessa), ec)) {
    const auto pasta = session().interaction().chooseFolder("Pasta do arquivo de remessa");
    if (!pasta || pasta->empty()) return {};
    boleto_->DirArqRemessa = pasta->string();
  }
  // The number is spent with the stored file: a file the layout refuses
  // leaves the counter as it was; one whose number another workstation took
  // meanwhile is written again with the next.
  for (int tentativa = 1;; ++tentativa) {
    // With 17 stored, the file is built as 18 and 17 is passed along as the value expected to be
    // still there. If another workstation has stored 18 meanwhile, the next round reads 18 and
    // builds 19.
    const std::int32_t lido = TSetBoleto::NuremessaGravado(SetBoleto.cdempresa ? SetBoleto.cdempresa
                                                                               : session().cdempresa(),
                                                           cobranca.cdsetboleto);
    const std::string arquivo = boleto_->GerarRemessa(lido + 1);
    // Set before the store call, which receives the collection; a repeated round overwrites it.
    cobranca.nuremessa = lido + 1;
    if (TModelCobrancaArquivo::Adicionar(cobranca, arquivo, lido)) {
      // Reloaded because the copy in memory was read before the remittance was stored.
      SetBoleto.Ler(cobranca.cdsetboleto);
      return arquivo;
    }
    // A bound on the retries, so that constant competition ends in a message and not in an endless
    // loop.
    if (tentativa >= 20)
      throw core::ValidationError("O número da remessa da configuração de boleto " +
                                  core::formatInt(cobranca.cdsetboleto) + " foi alterado por outro usuário.");
  }
}

// Compares the file with the SetBoleto in memory, so Carregar must have run for the right setting.
// It returns true or raises, never false.
bool TBoletoZazi::ValidarArquivo(const std::string& arquivo) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(arquivo), ec)) throw core::ValidationError("Arquivo não encontrado:\r" + arquivo);
  // Only the first line with text decides: the file is read up to it.
  std::string bytes;
  {
    std::ifstream in(arquivo, std::ios::binary);
    char bloco[4096];
    bool texto = false;
    // The last block is usually short and makes read fail; gcount lets its bytes be handled all
    // the same.
    while (in.read(bloco, sizeof bloco) || in.gcount() > 0) {
      const std::string_view lido(bloco, static_cast<std::size_t>(in.gcount()));
      bytes.append(lido);
      std::size_t fim = std::string::npos;
      // Scans only the bytes just added. The texto flag survives from block to block, so line ends
      // before the first text are passed over and a line crossing two blocks is still recognised.
      for (std::size_t i = bytes.size() - lido.size(); i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
          if (texto) {
            fim = i;
            // NUL and the DOS end-of-file mark (0x1A) do not count as text, so a file holding
            // nothing else never gets a first line.
            break;
          }
        } else if (c != '\0' && c != '\x1A') {
          texto = true;
        }
      }
      if (fim != std::string::npos) {
        // Keeps up to two bytes from the line end on, enough for a CRLF pair, and stays within
        // what was read.
        bytes.resize(fim + 2 <= bytes.size() ? fim + 2 : bytes.size());
        break;
      }
      // A first record is at most 400 characters: a file with no line end in its
      // first blocks is not a return, and its first line is judged as read so far.
      if (bytes.size() >= 16 * sizeof bloco) break;
    }
  }
  const bs::TLinhasRetorno l = bs::decodificarLinhas(bytes);
  if (l.empty())
    throw core::ValidationError("O Arquivo de Retorno:\r" + arquivo + "\restá vazio.\rNão há dados para processar");
  const bs::CnabLine& primeira = l.front();
  const bool config400 = SetBoleto.cnab400();
  // The length of the first record tells the two formats apart. In a 240 file header, position 143
  // holds 1 for a remittance and 2 for a return.
  if (primeira.size() == 240) {
    if (primeira.at(143) != '2')
      throw core::ValidationError(arquivo + "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB240");
    if (config400)
      throw core::ValidationError(
          "Está configurado o layout como 400 mas o arquivo é de 240.\rFavor alterar na configuração do boleto na conta.");
  } else if (primeira.size() == 400) {
    // A 400 return header opens with record type 0, code 2 for return and the word RETORNO, which
    // tells it from a remittance of the same length.
    if (!core::startsWith(primeira.text(), "02RETORNO"))
      throw core::ValidationError(arquivo + "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB400");
    if (!config400)
      throw core::ValidationError(
          "Está configurado o layout como 240 mas o arquivo é de 400.\rFavor alterar na configuração do boleto na conta.");
  } else {
    throw core::ValidationError(arquivo + "\r\nNão é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400");
  }
  return true;
}

// Uses neither SetBoleto nor Conta of this instance; the setting code is passed straight on, so no
// Carregar is needed.
std::int32_t TBoletoZazi::ReceberArquivoRetorno(std::int32_t acdsetboleto, const std::string& arquivo) {
  return TRetornoCobranca::ReceberArquivoRetornoDireto(acdsetboleto, arquivo);
}

}  // namespace orvane::finance
