/*
 * Turns one stored CT-e into the in-memory document that the CT-e component later works on. Gerar
 * builds a TCTEGerar, whose constructor loads the record with its parties and child rows, and
 * Preencher then runs the section methods in a fixed order. These share two pieces of state: fcte,
 * the loaded record, and fConhecimento, the document being filled, which Preencher must set before
 * a section runs. Model 57 takes the cargo path with parties, documents and road data; another
 * model takes the shorter OS path. Bad data stops the run with a ValidationError or, where a
 * message was already shown, an Abort.
 */
#include "transport/cte/controller/cte_gerar.h"

#include <algorithm>
#include <cctype>

#include "session/classe/zvversao.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/cte/component.h"
#include "einvoice/settings/zazi/dfe.h"
#include "masterdata/carriers/orm/veiculo.h"
#include "session/company/orm/empresa.h"
#include "session/reference/orm/cfop.h"
#include "session/reference/orm/uf.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/dfe/inscricaoestadual.h"
#include "platform/os/random.h"
#include "transport/cte/controller/controller_cte.h"
#include "transport/cte/orm/cte.h"

namespace orvane::transport {

namespace c = ::orvane::dfe::cte;
namespace d = ::orvane::dfe;
using persistence::TGetSQL;
using persistence::session;

namespace {

// Drops punctuation and letters, so a masked phone, CPF or postcode reduces to its digits; a text
// without digits gives an empty string, which callers use as "not filled".
std::string gerarDigitos(const std::string& t) {
  std::string r;
  for (char ch : t)
    if (ch >= '0' && ch <= '9') r += ch;
  return r;
}

// The characters of a CNPJ: digits and the upper-case letters of an alphanumeric one.
std::string gerarCnpj(const std::string& t) {
  std::string r;
  for (char ch : t)
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z')) r += ch;
    else if (ch >= 'a' && ch <= 'z') r += static_cast<char>(ch - 'a' + 'A');
  return r;
}

// The postcode becomes a number, so leading zeros go: "01310-100" gives 1310100. Cutting at nine
// digits keeps std::stoi within the range of int, and a text without digits gives 0 instead of an
// exception.
int gerarCep(const std::string& t) {
  const std::string d = gerarDigitos(t);
  return d.empty() ? 0 : std::stoi(d.substr(0, 9));
}

// Code 0 means no municipality and gives an empty name without a query; gerarPais follows the same
// rule.
std::string gerarMunicipio(std::int32_t cd) {
  if (cd == 0) return {};
  return TGetSQL::getStr("select nmmunicipio from municipio where cdmunicipio = :c", {{"c", cd}});
}

std::string gerarPais(std::int32_t cd) {
  if (cd == 0) return {};
  return TGetSQL::getStr("select nmpais from pais where cdpais = :c", {{"c", cd}});
}

// State codes are resolved from the session's loaded table, not by a query as the municipality and
// country names are.
std::string gerarSguf(std::int32_t cd) { return sessaoCte().Uf().sguf(cd); }

// The first `n` characters of a UTF-8 text.
std::string gerarPrefixo(const std::string& t, std::size_t n) {
  // i counts bytes and k counts characters, so the cut never falls inside an accented letter: two
  // characters of "Ação" are three bytes, "Aç".
  std::size_t i = 0, k = 0;
  while (i < t.size() && k < n) {
    const unsigned char ch = static_cast<unsigned char>(t[i]);
    // The lead byte tells the length of the sequence. If the text ends in the middle of one, i
    // passes the end, which is why the return takes the smaller of i and the size.
    i += ch < 0x80 ? 1 : ch < 0xE0 ? 2 : ch < 0xF0 ? 3 : 4;
    ++k;
  }
  return t.substr(0, std::min(i, t.size()));
}

// Hands back an open query already on its first row, so callers test eof() straight away to learn
// whether a record was found. The caller owns it, and its fields can be read as long as the
// pointer lives.
std::unique_ptr<platform::db::Query> gerarConsulta(const std::string& sql, const platform::db::Params& params) {
  auto q = std::make_unique<platform::db::Query>(session().confire());
  q->setSql(sql);
  for (const auto& [nome, valor] : params.items()) q->setParam(nome, valor);
  q->open();
  q->first();
  return q;
}

// Without a day the result is empty even if an hour is given; otherwise the hour is added to
// midnight of that day in milliseconds.
core::DateTime gerarDataHora(core::Date dia, core::Time hora) {
  if (dia.isEmpty()) return {};
  return dia.dateTime().addMs(hora.msOfDay());
}

// Four-decimal amount rounded to cents, halves to the even cent.
core::Currency gerarCentavos(core::Currency v) {
  // Works on the raw integer, in ten-thousandths. 1.2350 is 12350, so q is 123 and r is 50; q is
  // odd, so it rises to 124 and the result is 1.24. 1.2450 has the even q 124 and also ends as
  // 1.24.
  std::int64_t raw = v.raw();
  std::int64_t q = raw / 100, r = raw % 100;
  // C++ division truncates towards zero, so a negative amount is shifted to a floor quotient with
  // a remainder from 0 to 99 before the tie test. For -1.2350, q goes from -123 to -124 and r from
  // -50 to 50; -124 is even and stays, giving -1.24.
  if (r < 0) {
    r += 100;
    --q;
  }
  if (r > 50 || (r == 50 && (q % 2 != 0))) ++q;
  return core::Currency::fromRaw(q * 100);
}

core::Currency gerarMoeda(double v) { return core::Currency::fromDouble(v); }

// Shared by the address types of the taker and the four parties, which must therefore use the same
// field names. The municipality and country names are looked up from their codes, while the
// emitter's address comes from the company record and is filled in emitente().
template <class E>
void gerarEndereco(E& e, const masterdata::TCliente& p) {
  e.xLgr = p.dsendereco;
  e.nro = p.dsnumero;
  e.xCpl = p.dscomplemento;
  e.xBairro = p.nmbairro;
  e.cMun = p.cdmunicipio;
  e.xMun = gerarMunicipio(p.cdmunicipio);
  e.CEP = gerarCep(p.nucep);
  e.UF = gerarSguf(p.cduf);
  e.cPais = p.cdpais;
  e.xPais = gerarPais(p.cdpais);
}

// papel is the role as the message should show it; an empty phone passes, since TelefoneValido
// accepts it.
void gerarTelefone(const std::string& fone, const std::string& papel) {
  if (!TCTEGerar::TelefoneValido(fone))
    throw core::ValidationError("Número do telefone do " + papel + " preenchido incorretamente.");
}

// A party's checks of the customer record; each shows its own message.
void gerarConsistirParte(const masterdata::TCliente& p, const std::string& minusculo, const std::string& maiusculo) {
  // The checks short-circuit, so the person sees one message at a time, in this order. Abort then
  // stops the generation without adding a second text.
  if (p.ConsistirMunicipioPais(minusculo) || p.ConsistirNumero(maiusculo) || p.ConsistirTPPessoa(maiusculo))
    throw core::Abort();
}

// Only person type "J" takes the CNPJ, which may hold letters; whatever else is stored falls to
// the CPF, reduced to digits.
std::string gerarCnpjCpf(const masterdata::TCliente& p) {
  return p.tppessoa == "J" ? gerarCnpj(p.nucnpj) : gerarDigitos(p.nucpf);
}

}  // namespace

// The phone is optional, but once something is typed it needs ten digits or more, whatever the
// mask: "(11) 3333-4444" has exactly ten and passes, while "3333-4444" has eight and fails.
bool TCTEGerar::TelefoneValido(const std::string& fone) {
  return fone.empty() || gerarDigitos(fone).size() >= 10;
}

// Gives the CT-e its random numeric code and stores it, so generating the same CT-e again yields
// the same number. A code already on the row is returned without drawing.
std::int32_t TCTEGerar::CodigoNumerico(std::int32_t cdcte) {
  const std::int64_t guardado = TGetSQL::getInt("select cct from cte where cdempresa = :e and cdcte = :c",
                                                {{"e", session().cdempresa()}, {"c", cdcte}});
  if (guardado > 0) return static_cast<std::int32_t>(guardado);
  std::uint32_t bruto = 0;
  std::int32_t codigo = 0;
  // Eight digits, never 0 (a code of 0 would ask the writer for one of its own).
  while (codigo == 0) {
    platform::os::randomBytes(&bruto, sizeof bruto);
    // The remainder leaves a value from 0 to 99999999, which fits an int32; a draw that lands on 0
    // goes round the loop again.
    codigo = static_cast<std::int32_t>(bruto % 100000000u);
  }
  // Drawn once: a concurrent draw keeps the one stored first.
  session().confire().execute("update cte set cct = :n where cdempresa = :e and cdcte = :c and cct is null",
                              {{"n", codigo}, {"e", session().cdempresa()}, {"c", cdcte}});
  // Read back instead of returning codigo: if another session stored its code first, the update
  // above matched no row and the stored number is the one both must use.
  return static_cast<std::int32_t>(TGetSQL::getInt("select cct from cte where cdempresa = :e and cdcte = :c",
                                                   {{"e", session().cdempresa()}, {"c", cdcte}}));
}

// Loads all that the sections read, so they can assume a complete record. Select comes first
// because the series and the parties are found through the codes it brings; a CT-e that does not
// exist ends here, before the component is touched.
TCTEGerar::TCTEGerar(c::TZAZiCTe& ZAZiCTe, std::int32_t cdcte) : fZAZiCTe(ZAZiCTe), fcte(std::make_unique<TCte>()) {
  TCte& t = *fcte;
  if (!t.Select(cdcte)) throw core::ValidationError("CTE Inexistente no banco de dados.");
  if (t.cdserie != 0) t.serie.Select(t.cdserie);
  t.AtualizarCliente();
  t.LerTudo(cdcte);
}

TCTEGerar::~TCTEGerar() = default;

// The result is true whenever the call returns; failures leave as exceptions. The component may
// then hold a partly filled document, which the next Preencher clears.
bool TCTEGerar::Gerar(c::TZAZiCTe& ZAZiCTe, std::int32_t cdcte) {
  TCTEGerar g(ZAZiCTe, cdcte);
  g.Preencher();
  return true;
}

// Clears earlier documents, so the component ends up with this one alone. The emission form is set
// on the component's configuration before ide() runs, because ide() copies it from there into the
// document.
void TCTEGerar::Preencher() {
  TCte& t = *fcte;
  fZAZiCTe.Conhecimentos.Clear();
  switch (t.cdcteformaemissao) {
    case 1: fZAZiCTe.Configuracoes.Geral.FormaEmissao = d::TZAZiTipoEmissao::teNormal; break;
    case 2: fZAZiCTe.Configuracoes.Geral.FormaEmissao = d::TZAZiTipoEmissao::teContingencia; break;
    case 3: fZAZiCTe.Configuracoes.Geral.FormaEmissao = d::TZAZiTipoEmissao::teSCAN; break;
    case 4: fZAZiCTe.Configuracoes.Geral.FormaEmissao = d::TZAZiTipoEmissao::teDPEC; break;
    case 5: fZAZiCTe.Configuracoes.Geral.FormaEmissao = d::TZAZiTipoEmissao::teFSDA; break;
    case 7: fZAZiCTe.Configuracoes.Geral.FormaEmissao = d::TZAZiTipoEmissao::teSVCRS; break;
    default: fZAZiCTe.Configuracoes.Geral.FormaEmissao = d::TZAZiTipoEmissao::teSVCSP; break;
  }
  // The sections write through this pointer, so it must be set after Clear() and stay on the same
  // item until the last of them ends.
  fConhecimento = &fZAZiCTe.Conhecimentos.Add();
  // The layout version follows the component's setting: 2.00 and 3.00 for their own values, 4.00
  // for whatever else is configured.
  fConhecimento->CTe().infCTe.versao = fZAZiCTe.Configuracoes.Geral.VersaoDF == c::TVersaoCTe::ve200   ? 2.00
                                       : fZAZiCTe.Configuracoes.Geral.VersaoDF == c::TVersaoCTe::ve300 ? 3.00
                                                                                                       : 4.00;
  // ide() and tomador() serve both models. tomador() tells them apart itself, by the same test on
  // nudocfiscalicms that chooses the branch below.
  ide();
  tomador();
  emitente();
  if (t.nudocfiscalicms == "57") {
    partes();
    t.ConsistirPreenchimentoNota();
    documentos();
    carga();
    referencias();
    rodoviario();
  } else {
    fZAZiCTe.Configuracoes.Geral.SetModeloDF(c::TModeloCTe::moCTeOS);
    modeloOS();
  }
  autorizados();
  seguro();
  valores();
  impostos();
  complemento();
  responsavelTecnico();
}

// Fills the identification group. It also calls documentosAnteriores() for a service of type 2, so
// the earlier documents are written before the parties and the cargo.
void TCTEGerar::ide() {
  TCte& t = *fcte;
  c::TCTe& x = fConhecimento->CTe();
  c::TIde& i = x.ide;
  if (t.indglobalizado == "S") {
    i.indGlobalizado = d::TIndicador::tiSim;
    if (t.obsglobalizado.size() < 14)
      throw core::ValidationError("Observação Globalizado deve ter no mínimo 14 caracteres.");
    x.infCTeNorm.infGlobalizado.xObs = t.obsglobalizado;
  } else {
    i.indGlobalizado = d::TIndicador::tiNao;
  }
  i.cUF = t.cdufemissao;
  i.cCT = CodigoNumerico(t.cdcte);
  i.CFOP = t.cdcfop;
  const masterdata::TcfopList& cfops = sessaoCte().Cfop();
  // A negative index means the session's table lacks the CFOP; its name is then read from the
  // database, so this section does not fail on it. impostos() is stricter and refuses such a CFOP.
  const int k = cfops.indice(t.cdcfop);
  std::string natOp = k >= 0 ? cfops[static_cast<std::size_t>(k)].nmcfop
                             : TGetSQL::getStr("select nmcfop from cfop where cdcfop = :c", {{"c", t.cdcfop}});
  // The cut counts characters, not bytes, so accents in the CFOP's name neither shorten the limit
  // nor get split.
  i.natOp = gerarPrefixo(natOp, 60);
  i.forPag = t.cdcteformapagamento == 1   ? c::TpcteFormaPagamento::fpPago
             : t.cdcteformapagamento == 2 ? c::TpcteFormaPagamento::fpAPagar
                                          : c::TpcteFormaPagamento::fpOutros;
  i.modelo = std::atoi(t.nudocfiscalicms.c_str());
  i.serie = std::atoi(t.serie.nuserie.c_str());
  i.nCT = t.nucte;
  i.dhEmi = gerarDataHora(t.dtemissao, t.hremissao);
  // Portrait unless the CT-e asks for landscape: the layout knows only these two.
  i.tpImp = t.cdcteformaimpressao == 2 ? d::TZAZiTipoImpressao::tiPaisagem : d::TZAZiTipoImpressao::tiRetrato;
  i.tpEmis = fZAZiCTe.Configuracoes.Geral.FormaEmissao;
  i.tpAmb = fZAZiCTe.Configuracoes.WebServices.Ambiente;
  const std::string& fin = t.cdctefinalidadeemissao;
  i.tpCTe = fin == "0"   ? c::TpcteTipoCTe::tcNormal
            : fin == "1" ? c::TpcteTipoCTe::tcComplemento
            : fin == "2" ? c::TpcteTipoCTe::tcAnulacao
                         : c::TpcteTipoCTe::tcSubstituto;
  static const c::TpcteTipoServico kServ[] = {
      c::TpcteTipoServico::tsNormal,      c::TpcteTipoServico::tsSubcontratacao, c::TpcteTipoServico::tsRedespacho,
      c::TpcteTipoServico::tsIntermediario, c::TpcteTipoServico::tsMultimodal,   c::TpcteTipoServico::tsTranspPessoas,
      c::TpcteTipoServico::tsTranspValores};
  // Codes 1 to 7 index the table from 0, so 2 gives tsSubcontratacao; 0, 8 or another value gives
  // tsExcessoBagagem. The order of kServ must match the stored codes.
  i.tpServ = t.cdctetpservico >= 1 && t.cdctetpservico <= 7 ? kServ[t.cdctetpservico - 1]
                                                             : c::TpcteTipoServico::tsExcessoBagagem;
  i.procEmi = d::TZAZiProcessoEmissao::peAplicativoContribuinte;
  // A version already stored on the CT-e wins; the running program's version is used only when
  // there is none, and is set on the loaded record in memory.
  if (t.verproc.empty()) t.verproc = app::TControllerZVVersao::NuVersao();
  i.verProc = t.verproc;
  i.cMunEnv = t.cdmunicipioemissao;
  i.xMunEnv = gerarMunicipio(t.cdmunicipioemissao);
  i.UFEnv = gerarSguf(t.cdufemissao);
  i.modal = d::TModal::mdRodoviario;
  i.cMunIni = t.cdmunicipioinicio;
  i.xMunIni = gerarMunicipio(t.cdmunicipioinicio);
  i.UFIni = gerarSguf(t.cdufinicio);
  i.cMunFim = t.cdmunicipiotermino;
  i.xMunFim = gerarMunicipio(t.cdmunicipiotermino);
  i.UFFim = gerarSguf(t.cduftermino);
  i.retira = c::TpcteRetira::rtNao;
  i.xDetRetira.clear();
  // Form 5 is the one Preencher maps to teFSDA; for the other forms the contingency time and
  // reason stay unset here.
  if (t.cdcteformaemissao == 5) {
    i.dhCont = t.tscontingencia;
    i.xJust = t.dscontingencia;
  }
  if (t.cdctetpservico == 2) documentosAnteriores();
}

// In model 57 a taker coded 1 to 4 is one of the parties, so the code is enough and partes()
// writes and checks the data. Code 5 is someone else, who needs the full toma4 group, and the OS
// model writes its taker in full to a group of its own.
void TCTEGerar::tomador() {
  TCte& t = *fcte;
  c::TCTe& x = fConhecimento->CTe();
  // The indicator crosses from one enum to the other by number, so both must give 0, 1 and 2 the
  // same meaning; reordering either would change the document without a compile error.
  const auto ind = static_cast<d::TindIEDest>(static_cast<int>(TControllerCTE::ObterTpcnindIEDest(t)));
  x.ide.indIEToma = ind;
  const bool os = t.nudocfiscalicms != "57";
  if (!os) {
    static const c::TpcteTomador kToma[] = {c::TpcteTomador::tmRemetente, c::TpcteTomador::tmExpedidor,
                                            c::TpcteTomador::tmRecebedor, c::TpcteTomador::tmDestinatario};
    x.ide.toma03.Toma = t.cdctetptomador >= 1 && t.cdctetptomador <= 4 ? kToma[t.cdctetptomador - 1]
                                                                        : c::TpcteTomador::tmOutros;
    // Leaves before the checks below, so a taker who is also a party is not checked here.
    if (t.cdctetptomador != 5) return;
  }
  const masterdata::TCliente& p = t.tomador;
  std::string cnpjcpf, ie = gerarDigitos(p.nuinscest);
  // The state registration is validated for companies that have one, against the rules of their
  // own state. An empty one passes, and a natural person's is copied without this test.
  if (p.tppessoa == "J") {
    cnpjcpf = gerarCnpj(p.nucnpj);
    if (!p.nuinscest.empty() && !platform::dfe::inscricaoEstadualValida(p.nuinscest, gerarSguf(p.cduf)))
      throw core::ValidationError("Número da Inscrição Estadual inválida do tomador.");
  } else {
    cnpjcpf = gerarDigitos(p.nucpf);
  }
  gerarTelefone(p.nufone1, "Tomador");
  if (p.ConsistirNumero("Tomador")) throw core::Abort();
  if (!os) {
    c::TToma4& m = x.ide.toma4;
    m.toma = c::TpcteTomador::tmOutros;
    m.CNPJCPF = cnpjcpf;
    m.IE = ie;
    m.xNome = p.rzsocial;
    m.xFant = p.nmcliente;
    m.fone = gerarDigitos(p.nufone1);
    gerarEndereco(m.enderToma, p);
  } else {
    c::TToma& m = x.toma;
    m.CNPJCPF = cnpjcpf;
    m.IE = ie;
    m.xNome = p.rzsocial;
    m.xFant = p.nmcliente;
    m.fone = gerarDigitos(p.nufone1);
    m.indIEToma = ind;
    gerarEndereco(m.enderToma, p);
  }
}

// The emitter is the session's company, not a party of the CT-e. Its state registration goes out
// as stored, whereas those of the parties are reduced to digits.
void TCTEGerar::emitente() {
  const masterdata::TEmpresa& e = sessaoCte().Empresa();
  c::TEmit& m = fConhecimento->CTe().emit;
  m.CNPJ = gerarCnpj(e.nucnpj);
  m.IE = e.nuinscest;
  m.xNome = e.rzsocial;
  m.xFant = e.nmempresa;
  c::TEnderEmit& a = m.enderEmit;
  a.xLgr = e.dsendereco;
  a.nro = e.dsnumero;
  a.xCpl = e.dscomplemento;
  a.xBairro = e.nmbairro;
  a.cMun = e.cdmunicipio;
  a.xMun = gerarMunicipio(e.cdmunicipio);
  // gerarCep would turn a missing postcode into 0, so it is refused first with a message that
  // names the screen to correct.
  if (gerarDigitos(e.nucep).empty()) throw core::ValidationError("Endereço do Cep não preenchido em Cadastro=>Empresa.");
  a.CEP = gerarCep(e.nucep);
  a.UF = gerarSguf(e.cduf);
  a.fone = gerarDigitos(e.nufone1);
  // The stored codes start at 0, and an empty or unknown one becomes crtNenhum rather than an
  // error.
  const std::string& r = e.cdtpregimetributario;
  m.CRT = r == "0"   ? c::TCRT::crtSimplesNacional
          : r == "1" ? c::TCRT::crtSimplesExcessoReceita
          : r == "2" ? c::TCRT::crtRegimeNormal
          : r == "3" ? c::TCRT::crtSimplesNacionalMEI
                     : c::TCRT::crtNenhum;
}

// Writes the parties that have a code; 0 means the CT-e has none in that role and its group stays
// untouched.
void TCTEGerar::partes() {
  TCte& t = *fcte;
  c::TCTe& x = fConhecimento->CTe();
  // The checks common to the parties run before any field of that party is written. The role comes
  // in two spellings because the messages use it both inside and at the start of a sentence. The
  // state registration check applies to companies alone.
  auto comum = [](const masterdata::TCliente& p, const char* minusculo, const char* maiusculo) {
    gerarConsistirParte(p, minusculo, maiusculo);
    if (p.tppessoa == "J" && !p.ValidarNuinscestParaDocumentoEletronico()) throw core::Abort();
    gerarTelefone(p.nufone1, maiusculo);
  };
  if (t.cdremetente != 0) {
    const masterdata::TCliente& p = t.remetente;
    comum(p, "remetente", "Remetente");
    x.rem.xNome = p.rzsocial;
    x.rem.xFant = p.nmcliente;
    gerarEndereco(x.rem.enderReme, p);
    x.rem.CNPJCPF = gerarCnpjCpf(p);
    x.rem.IE = gerarDigitos(p.nuinscest);
    x.rem.fone = gerarDigitos(p.nufone1);
  }
  if (t.cddestinatario != 0) {
    const masterdata::TCliente& p = t.destinatario;
    comum(p, "destinatário", "Destinatário");
    x.dest.xNome = p.rzsocial;
    gerarEndereco(x.dest.enderDest, p);
    x.dest.CNPJCPF = gerarCnpjCpf(p);
    x.dest.IE = gerarDigitos(p.nuinscest);
    x.dest.fone = gerarDigitos(p.nufone1);
  }
  if (t.cdexpedidor != 0) {
    const masterdata::TCliente& p = t.expedidor;
    comum(p, "expedidor", "Expedidor");
    x.exped.xNome = p.rzsocial;
    gerarEndereco(x.exped.enderExped, p);
    x.exped.CNPJCPF = gerarCnpjCpf(p);
    x.exped.IE = gerarDigitos(p.nuinscest);
    x.exped.fone = gerarDigitos(p.nufone1);
  }
  if (t.cdrecebedor != 0) {
    const masterdata::TCliente& p = t.recebedor;
    comum(p, "recebedor", "Recebedor");
    x.receb.xNome = p.rzsocial;
    gerarEndereco(x.receb.enderReceb, p);
    x.receb.CNPJCPF = gerarCnpjCpf(p);
    x.receb.IE = gerarDigitos(p.nuinscest);
    x.receb.fone = gerarDigitos(p.nufone1);
  }
}

// Copies the cargo's documents from three lists into three groups: other documents, paper invoices
// and electronic invoices. The last need only their access key. The lists are independent, and an
// empty one adds nothing.
void TCTEGerar::documentos() {
  TCte& t = *fcte;
  c::TInfDoc& doc = fConhecimento->CTe().infCTeNorm.infDoc;
  for (const auto& o : t.cteinfdocoutro.items) {
    auto& n = doc.infOutros.New();
    n.tpDoc = o->nuctetpdocoutros == "00"   ? c::TpcteTipoDocumento::tdDeclaracao
              : o->nuctetpdocoutros == "10" ? c::TpcteTipoDocumento::tdDutoviario
                                            : c::TpcteTipoDocumento::tdOutros;
    n.descOutros = o->dsoutros;
    n.nDoc = o->nunota;
    n.dEmi = o->dtemissao.dateTime();
    n.vDocFisc = o->vltotal;
    n.dPrev = o->dtprevisao.dateTime();
  }
  for (const auto& o : t.cteinfdocnota.items) {
    auto& n = doc.infNF.New();
    n.nRoma = o->nuromaneio;
    n.nPed = o->nupedido;
    n.serie = o->nuserie;
    n.nDoc = o->nunota;
    n.dEmi = o->dtemissao.dateTime();
    // Invoice amounts are kept with four decimals and go out in cents, with ties to the even cent,
    // so a total may differ by a cent from one rounded half up.
    n.vBC = gerarCentavos(o->vlbaseicms);
    n.vICMS = gerarCentavos(o->vlicms);
    n.vBCST = gerarCentavos(o->vlbaseicmssubtrib);
    n.vST = gerarCentavos(o->vlicmssubtrib);
    n.vProd = gerarCentavos(o->vlproduto);
    n.vNF = gerarCentavos(o->vltotal);
    n.nCFOP = o->cdcfop;
    // The weight takes the same path: 1234.565 becomes raw 12345650, a tie on the even 123456, and
    // goes out as 1234.56.
    n.nPeso = gerarCentavos(gerarMoeda(o->psbruto));
  }
  for (const auto& o : t.cteinfdocnfe.items) doc.infNFe.New().chave = o->nuchavenfe;
}

// Fills the cargo's value, main product and quantities. The names are read within the session's
// company, since product, unit and measure codes are looked up together with cdempresa.
void TCTEGerar::carga() {
  TCte& t = *fcte;
  c::TInfCarga& g = fConhecimento->CTe().infCTeNorm.infCarga;
  g.vCarga = t.vlmercadoria;
  g.proPred = TGetSQL::getStr("select nmproduto from produto where cdempresa = :e and cdproduto = :p",
                              {{"e", session().cdempresa()}, {"p", t.cdproduto}});
  g.xOutCat = t.dsoutrascaracteristicas;
  // A normal or substitute CT-e carries its cargo with at least one quantity; without
  // one the layout refuses the cargo group in words of its own.
  if (t.cteqtdcarga.items.empty() && (t.cdctefinalidadeemissao == "0" || t.cdctefinalidadeemissao == "3"))
    throw core::ValidationError("Quantidade da carga não preenchida na aba \"Informação/Carga\".");
  for (const auto& q : t.cteqtdcarga.items) {
    auto& n = g.infQ.New();
    const std::string unidade = TGetSQL::getStr("select nmunidade from unidade where cdempresa = :e and cdunidade = :u",
                                                {{"e", session().cdempresa()}, {"u", q->cdunidade}});
    // The unit goes by name: TCte::getUnidmed turns the unit's name into a number that is cast to
    // the layout's enum, so renaming a unit in the register can change what is sent.
    n.cUnid = static_cast<d::TUnidMed>(TCte::getUnidmed(unidade));
    n.tpMed = TGetSQL::getStr("select nmctetpmedida from ctetpmedida where cdempresa = :e and cdctetpmedida = :m",
                              {{"e", session().cdempresa()}, {"m", q->cdctetpmedida}});
    n.qCarga = gerarMoeda(q->qtitem);
  }
}

// One group per issuer of earlier documents, with the issuer's data read from the customer
// register rather than from the CT-e.
void TCTEGerar::documentosAnteriores() {
  TCte& t = *fcte;
  c::TDocAnt& da = fConhecimento->CTe().infCTeNorm.docAnt;
  for (const auto& a : t.CTEDocumentoAnterior.items) {
    masterdata::TCliente emissor;
    emissor.Select(a->cdcliente);
    auto& e = da.emiDocAnt.New();
    e.CNPJCPF = emissor.nucnpjcpf();
    e.IE = emissor.nuinscest;
    e.UF = gerarSguf(emissor.cduf);
    e.xNome = emissor.rzsocial;
    // One group holds either paper or electronic documents, so an issuer
    // with both gets one group of each, in the order they first come.
    c::TIdDocAntCollectionItem* papel = nullptr;
    // Both pointers start null for each issuer and a group is created at its first document, so no
    // empty group is written. They stay in use while the other group is added, which relies on
    // New() leaving existing items in place.
    c::TIdDocAntCollectionItem* eletronico = nullptr;
    for (const auto& it : a->itctedocumentoanterior.items) {
      // A row without a document type is an electronic one, known by its access key alone; the
      // paper fields below do not apply to it.
      if (it->nuctetpdocumentoanterior.empty()) {
        if (!eletronico) eletronico = &e.idDocAnt.New();
        eletronico->idDocAntEle.New().chCTe = it->nuchave;
        continue;
      }
      const std::string& tp = it->nuctetpdocumentoanterior;
      // A type marked "N" stops the generation even if the row was saved earlier; a type with
      // another value, or not found, goes on.
      if (TGetSQL::getStr("select boativar from ctetpdocumentoanterior where nuctetpdocumentoanterior = :t",
                          {{"t", tp}}) == "N")
        throw core::ValidationError(
            "Tipo de documento de documento anterior " +
            TGetSQL::getStr("select nmctetpdocumentoanterior from ctetpdocumentoanterior where "
                            "nuctetpdocumentoanterior = :t",
                            {{"t", tp}}) +
            " " + "desativado.");
      if (!papel) papel = &e.idDocAnt.New();
      auto& p = papel->idDocAntPap.New();
      // Two digits are needed for a number: "07" gives 7, while "7" or "1A" gives 99, which the
      // next step turns into daOutros. Testing the digits first keeps std::stoi from throwing.
      const int n = tp.size() == 2 && std::isdigit(static_cast<unsigned char>(tp[0])) &&
                            std::isdigit(static_cast<unsigned char>(tp[1]))
                        ? std::stoi(tp)
                        : 99;
      // 13 is the bill of lading of the current layout.
      p.tpDoc = n <= 13 ? static_cast<c::TpcteTipoDocumentoAnterior>(n) : c::TpcteTipoDocumentoAnterior::daOutros;
      p.serie = it->nuserie;
      p.subser = it->nusubserie;
      p.nDoc = std::to_string(it->nudocumento);
      p.dEmi = it->dtemissao.dateTime();
    }
  }
}

// Links the CT-e to the one it completes, annuls or replaces, chosen by the purpose code; a normal
// CT-e, "0", writes nothing here.
void TCTEGerar::referencias() {
  TCte& t = *fcte;
  c::TCTe& x = fConhecimento->CTe();
  const std::string& fin = t.cdctefinalidadeemissao;
  if (fin == "2") {
    x.infCteAnu.chCTe = t.nuchavecteanulacao;
    x.infCteAnu.dEmi = t.dtemissaocteanulacao.dateTime();
  } else if (fin == "1") {
    // The completed key goes into both the list and the single group; this method does not look at
    // the layout version to choose between them.
    x.infCteComp10.New().chCTe = t.nuchavenfereferenciado;
    x.infCteComp.chave = t.nuchavenfereferenciado;
  } else if (fin == "3") {
    c::TInfCteSub& s = x.infCTeNorm.infCteSub;
    s.chCte = t.nuchavenfereferenciado;
    s.indAlteraToma = t.boindalteratoma == "S" ? d::TIndicador::tiSim : d::TIndicador::tiNao;
    // The same stored field holds a different key according to tptomadoricms: an annulment CT-e
    // for "A", a CT-e of the taker for "C" and an NF-e for "N". Another value leaves the reference
    // out.
    if (t.tptomadoricms == "A") s.refCteAnu = t.nuchavecteanulacao;
    else if (t.tptomadoricms == "C") s.tomaICMS.refCte = t.nuchavecteanulacao;
    else if (t.tptomadoricms == "N") s.tomaICMS.refNFe = t.nuchavecteanulacao;
  }
}

void TCTEGerar::rodoviario() {
  TCte& t = *fcte;
  c::TRodo& r = fConhecimento->CTe().infCTeNorm.rodo;
  // This limit also protects the padding below: with more than eight characters, 8 minus the size
  // could wrap round to a huge unsigned count.
  if (t.nurntrc.size() > 8) throw core::ValidationError("O número RNTRC está maior do 8 caracteres.");
  std::string rntrc = t.nurntrc;
  // Leading zeros are removed and then put back up to eight: "00123" becomes "123" and then
  // "00000123". For a text of zeros alone the search finds nothing, min() brings the position back
  // to the size, and the result is eight zeros.
  rntrc.erase(0, std::min(rntrc.find_first_not_of('0'), rntrc.size()));
  r.RNTRC = std::string(8 - rntrc.size(), '0') + rntrc;
  r.lota = t.boindicadorlotacao == "S" ? c::TpcteLotacao::ltSim : c::TpcteLotacao::ltNao;
  const std::int64_t empresa = session().cdempresa();
  for (const auto& f : t.ctetransportadora.items) {
    const std::string tp = TGetSQL::getStr(
        "select tppessoa from transportadora where cdempresa = :e and cdtransportadora = :t",
        {{"e", empresa}, {"t", f->cdtransportadora}});
    // The list of drivers ends at the first row whose carrier is not a natural person; later rows
    // are not looked at for drivers, though their vehicles are still written below.
    if (tp != "F") break;
    auto& m = r.moto.New();
    m.xNome = TGetSQL::getStr("select nmtransportadora from transportadora where cdempresa = :e and cdtransportadora = :t",
                              {{"e", empresa}, {"t", f->cdtransportadora}});
    m.CPF = gerarDigitos(TGetSQL::getStr(
        "select nucpf from transportadora where cdempresa = :e and cdtransportadora = :t",
        {{"e", empresa}, {"t", f->cdtransportadora}}));
  }
  // Each freight row can bring up to three vehicles, the tractor and two trailers. Code 0 means
  // the position is empty, and a vehicle missing from the register is passed over.
  for (const auto& f : t.ctetransportadora.items)
    for (std::int32_t cdveiculo : {f->cdveiculo, f->cdveiculocarreta, f->cdveiculocarreta2}) {
      if (cdveiculo == 0) continue;
      auto q = gerarConsulta(
          "select nuplaca, nurenavam, pstara, pscapacidade, pscapacidadem3, cduf, cdtransportadora, cdctetprodado, "
          "cdctetpcarroceria, cdtpveiculo, cdctetpveiculo, cdctetpproprietario, nurntrc from veiculo where "
          "cdempresa = :e and "
          "cdveiculo = :v",
          {{"e", empresa}, {"v", cdveiculo}});
      if (q->eof()) continue;
      auto& v = r.veic.New();
      v.cInt = std::to_string(f->cdtransportadora).substr(0, 10);
      std::string renavam = q->field("nurenavam").asString().substr(0, 9);
      v.RENAVAM = std::string(9 - std::min<std::size_t>(renavam.size(), 9), '0') + renavam;
      v.placa = q->field("nuplaca").asString();
      // Weights and capacities go out as whole numbers with the fraction cut, so 7500.9 becomes
      // 7500; zero or less leaves the field at its default.
      if (q->field("pstara").asDouble() > 0) v.tara = static_cast<int>(q->field("pstara").asDouble());
      if (q->field("pscapacidade").asDouble() > 0) v.capKG = static_cast<int>(q->field("pscapacidade").asDouble());
      if (q->field("pscapacidadem3").asDouble() > 0) v.capM3 = static_cast<int>(q->field("pscapacidadem3").asDouble());
      // The vehicle's kinds as the layout codes them: a wheel or owner code
      // outside the table is "other", never a refused document.
      masterdata::TVeiculo tipos;
      // tipos is not loaded from the database; it gets the three raw codes so that the vehicle
      // class's own conversions can be reused.
      tipos.cdctetpveiculo = q->field("cdctetpveiculo").asString();
      tipos.cdctetprodado = q->field("cdctetprodado").asString();
      tipos.cdctetpproprietario = q->field("cdctetpproprietario").asInteger();
      if (q->field("cdtpveiculo").asInteger() != 0)
        v.tpVeic = static_cast<c::TpcteTipoVeiculo>(tipos.getCTEtpveiculo());
      // "00" counts as no wheel kind and leaves tpRod at its default, without asking the
      // conversion.
      if (tipos.cdctetprodado != "00") v.tpRod = static_cast<d::TTipoRodado>(tipos.gettprodado());
      const std::string carroceria = q->field("cdctetpcarroceria").asString();
      if (!carroceria.empty()) v.tpCar = static_cast<d::TTipoCarroceria>(TCte::gettpcarroceria(carroceria));
      v.UF = gerarSguf(q->field("cduf").asInteger());
      const std::int64_t dono = q->field("cdtransportadora").asInt64();
      // A vehicle linked to a carrier is sent as owned by a third party, with the owner's group.
      // Without a link, or when the carrier is not found, both stay at their defaults.
      if (dono != 0) {
        auto p = gerarConsulta(
            "select nmtransportadora, tppessoa, nucnpj, nucpf, nuinscest, cduf from transportadora where cdempresa = "
            ":e and cdtransportadora = :t",
            {{"e", empresa}, {"t", dono}});
        if (!p->eof()) {
          v.tpProp = c::TpcteTipoPropriedade::tpTerceiro;
          // The RNTRC comes from the vehicle's own record, while the name, state and documents
          // come from the owner's.
          v.Prop.RNTRC = q->field("nurntrc").asString();
          v.Prop.xNome = p->field("nmtransportadora").asString();
          v.Prop.UF = gerarSguf(p->field("cduf").asInteger());
          v.Prop.tpProp = static_cast<d::TtpProp>(tipos.gettpproprietario());
          if (p->field("tppessoa").asString() != "F") {
            v.Prop.CNPJCPF = gerarCnpj(p->field("nucnpj").asString());
            const std::string ie = p->field("nuinscest").asString();
            // The word ISENTO is kept because reducing it to digits would leave an empty
            // registration; a natural person below gets it as a fixed value.
            v.Prop.IE = ie == "ISENTO" ? ie : gerarDigitos(ie);
          } else {
            v.Prop.CNPJCPF = gerarDigitos(p->field("nucpf").asString());
            v.Prop.IE = "ISENTO";
          }
        }
      }
    }
}

// Takes the place of the party, document, cargo and road sections when the model is not 57: a
// described service, its quantity, the permits and at most one vehicle.
void TCTEGerar::modeloOS() {
  TCte& t = *fcte;
  c::TCTe& x = fConhecimento->CTe();
  x.infCTeNorm.infServico.xDescServ = t.xdescserv;
  x.infCTeNorm.infServico.qCarga = gerarMoeda(t.qcarga);
  c::TRodoOS& r = x.infCTeNorm.rodoOS;
  r.TAF = t.taf;
  r.NroRegEstadual = t.nroregestadual;
  if (t.cdveiculo != 0) {
    auto q = gerarConsulta(
        "select nuplaca, nurenavam, cduf from veiculo where cdempresa = :e and cdveiculo = :v",
        {{"e", session().cdempresa()}, {"v", t.cdveiculo}});
    if (!q->eof()) {
      r.veic.placa = q->field("nuplaca").asString();
      r.veic.RENAVAM = q->field("nurenavam").asString();
      r.veic.UF = gerarSguf(q->field("cduf").asInteger());
    }
  }
  r.infFretamento.tpFretamento = t.cdctetpfretamento == 1   ? c::TtpFretamento::tfEventual
                                 : t.cdctetpfretamento == 2 ? c::TtpFretamento::tpContinuo
                                                            : c::TtpFretamento::tfNenhum;
  // The time of the trip belongs to a charter, so it is written only when a charter type was
  // chosen.
  if (t.cdctetpfretamento != 0) r.infFretamento.dhViagem = t.tsviagem;
}

// Lists who else may obtain the XML. Both sides are normalized with gerarCnpj before comparing, so
// a differently punctuated entry for the company itself is still recognised and left out, as are
// empty ones.
void TCTEGerar::autorizados() {
  const masterdata::TEmpresa& e = sessaoCte().Empresa();
  c::TCTe& x = fConhecimento->CTe();
  const std::string proprio = gerarCnpj(e.nucnpj);
  auto q = gerarConsulta(
      "select nucnpj from empresacteautxml where cdempresa = :e order by cdempresacteautxml",
      {{"e", session().cdempresa()}});
  for (; !q->eof(); q->next()) {
    const std::string cnpj = gerarCnpj(q->field("nucnpj").asString());
    if (!cnpj.empty() && cnpj != proprio) x.autXML.New().CNPJCPF = cnpj;
  }
  // This entry is fixed in the code and closes the list, even when the table gave no rows.
  x.autXML.New().CNPJCPF = "04898488000177";
}

// One group per insurance row; the insurer's name is cut to 30 characters without splitting an
// accent.
void TCTEGerar::seguro() {
  TCte& t = *fcte;
  c::TSegCollection& seg = fConhecimento->CTe().infCTeNorm.seg;
  for (const auto& s : t.CTEInformacaoSeguro.items) {
    auto& n = seg.New();
    n.xSeg = gerarPrefixo(TGetSQL::getStr("select rzsocial from fornecedor where cdempresa = :e and cdfornecedor = :f",
                                              {{"e", session().cdempresa()}, {"f", s->cdfornecedor}}),
                              30);
    n.nApol = s->nuapolice;
    std::string aver = core::trimBlanks(s->nuaverbacao);
    // The endorsement number is cut to 20 characters or filled with zeros on the left: "12345"
    // goes out as fifteen zeros and then 12345. A blank one leaves the field unset instead of
    // sending twenty zeros.
    if (!aver.empty()) {
      aver = aver.substr(0, 20);
      n.nAver = std::string(20 - aver.size(), '0') + aver;
    }
    n.respSeg = static_cast<c::TpcteRspSeg>(TCte::getCTErespseg(s->cdtpcteresponsavelseguro));
  }
}

// The total and the amount receivable are copied as stored, not summed from the components, so
// this step does not notice a difference between them.
void TCTEGerar::valores() {
  TCte& t = *fcte;
  c::TVPrest& v = fConhecimento->CTe().vPrest;
  v.vTPrest = t.vlservico;
  v.vRec = t.vlreceber;
  const std::pair<const char*, core::Currency> comp[] = {{"FRETE", t.vlfrete},       {"PEDAGIO", t.vlpedagio},
                                                         {"ADVALOREM", t.vladvalorem}, {"SEGURO", t.vlseguro},
                                                         {"ICMS", t.vlicmsservico},   {"OUTRO", t.vloutro}};
  // Components of zero or less are left out, so a service with freight and toll alone lists just
  // those two.
  for (const auto& [nome, valor] : comp)
    if (valor > core::Currency()) {
      auto& n = v.Comp.New();
      n.xNome = nome;
      n.vComp = valor;
    }
}

// Picks the single ICMS group that matches the tax situation, then lets the CFOP replace it, then
// adds the interstate share and the IBS and CBS values. SituTrib names the group in force, so it
// must change together with the group's fields.
void TCTEGerar::impostos() {
  TCte& t = *fcte;
  c::TCTe& x = fConhecimento->CTe();
  c::TICMS& icms = x.imp.ICMS;
  const core::Currency al = gerarMoeda(t.alicms), red = gerarMoeda(t.alredicms);
  const std::string& st = t.nusticms;
  // Becomes true only for situations "00" and "SS", the two that can carry the share of the
  // destination state further down.
  bool uffim = false;
  if (st == "00") {
    icms.SituTrib = d::TCSTIcms::cst00;
    icms.ICMS00 = {d::TCSTIcms::cst00, t.vlbaseicms, al, t.vlicms};
    uffim = true;
  } else if (st == "20") {
    icms.SituTrib = d::TCSTIcms::cst20;
    icms.ICMS20.CST = d::TCSTIcms::cst20;
    icms.ICMS20.pRedBC = red;
    icms.ICMS20.vBC = t.vlbaseicms;
    icms.ICMS20.pICMS = al;
    icms.ICMS20.vICMS = t.vlicms;
  } else if (st == "40" || st == "41" || st == "51") {
    const d::TCSTIcms cst = st == "40" ? d::TCSTIcms::cst40 : st == "41" ? d::TCSTIcms::cst41 : d::TCSTIcms::cst51;
    // The three untaxed or deferred situations share one group and send their code alone, without
    // base, rate or value.
    icms.SituTrib = cst;
    icms.ICMS45.CST = cst;
  } else if (st == "60") {
    // The CT-e OS has no group for ICMS retained by substitution: its schema
    // would refuse the document.
    if (t.nudocfiscalicms != "57")
      throw core::ValidationError("A Situação Tributária 60 do ICMS não é admitida no CT-e OS.", "nusticms");
    icms.SituTrib = d::TCSTIcms::cst60;
    icms.ICMS60.CST = d::TCSTIcms::cst60;
    icms.ICMS60.vBCSTRet = t.vlbaseicms;
    icms.ICMS60.pICMSSTRet = al;
    icms.ICMS60.vICMSSTRet = t.vlicms;
    icms.ICMS60.vCred = t.vlcreditooutogardo;
  } else if (st == "O90") {
    icms.SituTrib = d::TCSTIcms::cstICMSOutraUF;
    icms.ICMSOutraUF.CST = d::TCSTIcms::cst90;
    icms.ICMSOutraUF.pRedBCOutraUF = red;
    icms.ICMSOutraUF.vBCOutraUF = t.vlbaseicms;
    icms.ICMSOutraUF.pICMSOutraUF = al;
    icms.ICMSOutraUF.vICMSOutraUF = t.vlicms;
  } else if (st == "90") {
    icms.SituTrib = d::TCSTIcms::cst90;
    icms.ICMS90.CST = d::TCSTIcms::cst90;
    icms.ICMS90.pRedBC = red;
    icms.ICMS90.vBC = t.vlbaseicms;
    icms.ICMS90.pICMS = al;
    icms.ICMS90.vICMS = t.vlicms;
    icms.ICMS90.vCred = t.vlcreditooutogardo;
  } else if (st == "SS") {
    icms.SituTrib = d::TCSTIcms::cstICMSSN;
    icms.ICMSSN.CST = d::TCSTIcms::cstICMSSN;
    icms.ICMSSN.indSN = 1;
    uffim = true;
  }
  // The rule that follows depends on the session's CFOP table, so a CFOP missing from it is an
  // error here, with no fallback to the database.
  const masterdata::TcfopList& cfops = sessaoCte().Cfop();
  if (cfops.indice(t.cdcfop) < 0)
    throw core::ValidationError("Código " + std::to_string(t.cdcfop) + " inexistente na tabela Cfop");
  // Such a CFOP takes the ICMS from the "outra" fields whatever group was filled above. With a
  // situation other than 90 the person has to agree, and declining aborts the generation. An empty
  // or unknown situation that the person accepts also gets a group here, so the check for an empty
  // SituTrib further down lets it pass.
  if (cfops.boicmsoutra(t.cdcfop)) {
    if (st != "90" &&
        !session().interaction().confirm("Para o cfop " + std::to_string(t.cdcfop) + " o st icms deve ser 90.\r" +
                                         "Deseja continuar?"))
      throw core::Abort();
    icms.SituTrib = d::TCSTIcms::cstICMSOutraUF;
    // Emptied first because situation "O90" has already filled this group; without that its base
    // reduction would stay beside the new base, rate and value.
    icms.ICMSOutraUF = {};
    icms.ICMSOutraUF.CST = d::TCSTIcms::cst90;
    icms.ICMSOutraUF.vBCOutraUF = t.vlbaseoutra;
    icms.ICMSOutraUF.pICMSOutraUF = gerarMoeda(t.aloutra);
    icms.ICMSOutraUF.vICMSOutraUF = t.vloutra;
  }
  // A situation the CT-e has no ICMS group for would go out as an empty ICMS,
  // refused by the layout in words of its own.
  if (icms.SituTrib == d::TCSTIcms::cstVazio)
    throw core::ValidationError(st.empty() ? std::string("Situação Tributária do ICMS é um campo obrigatório.")
                                           : "A Situação Tributária " + st + " do ICMS não é admitida no CT-e.",
                                "nusticms");
  if (uffim && TControllerCTE::CTEDifal(t)) {
    // The amounts are computed now from the loaded record, and must be before cteicmsuffim is read
    // below.
    t.CalcularICMSUFFim();
    const TCteIcmsUfFim& f = t.cteicmsuffim;
    c::TICMSUFFim& u = x.imp.ICMSUFFim;
    u.vBCUFFim = f.vbcuffim;
    u.pFCPUFFim = gerarMoeda(f.pfcpuffim);
    u.pICMSUFFim = gerarMoeda(f.picmsuffim);
    u.pICMSInter = gerarMoeda(f.picmsinter);
    u.vFCPUFFim = f.vfcpuffim;
    u.vICMSUFFim = f.vicmsuffim;
    u.vICMSUFIni = f.vicmsufini;
  }

  c::TIBSCBS& ib = x.imp.IBSCBS;
  // The position in this list decides the enum value, one higher than the index: "000" gives 1 and
  // "200", at index 3, gives 4. The order must follow TCSTIBSCBS, and a new code also needs the
  // loop's limit of 18 raised. A code not listed stays cstNenhum.
  static const char* const kCst[] = {"000", "010", "011", "200", "220", "221", "222", "400", "410",
                                     "510", "515", "550", "620", "800", "810", "811", "820", "830"};
  ib.CST = d::TCSTIBSCBS::cstNenhum;
  for (int k = 0; k < 18; ++k)
    if (t.nucstibscbs == kCst[k]) ib.CST = static_cast<d::TCSTIBSCBS>(k + 1);
  ib.cClassTrib = t.nucclasstrib;
  ib.indDoacao = t.cdinddoacao == 1   ? d::TIndicadorEx::tieSim
                 : t.cdinddoacao == 2 ? d::TIndicadorEx::tieNao
                                      : d::TIndicadorEx::tieNenhum;
  ib.gIBSCBS.vBC = t.vbcibscbs.toDouble();
  // The IBS total equals the state's part because the municipal group is emptied below; if a
  // municipal amount were ever filled in, this total would have to include it.
  ib.gIBSCBS.vIBS = t.vibsuf.toDouble();
  ib.gIBSCBS.gIBSUF.pIBS = t.pibsuf;
  ib.gIBSCBS.gIBSUF.vIBS = t.vibsuf.toDouble();
  ib.gIBSCBS.gIBSMun = {};
  ib.gIBSCBS.gCBS.pCBS = t.pcbs;
  ib.gIBSCBS.gCBS.vCBS = t.vcbs.toDouble();
  x.imp.vTotDFe = t.vtotdfe;
}

// Fills the delivery forecast, the observation and the named extra fields printed with the CT-e.
// Most of the extras come from the first freight row and from switches in the company's register.
void TCTEGerar::complemento() {
  TCte& t = *fcte;
  c::TCompl& m = fConhecimento->CTe().Compl;
  m.xCaracSer = t.xcaracser;
  c::TEntrega& e = m.Entrega;
  const int pd = t.cdctetpprevisaoentrega;
  if (pd == 1) {
    e.TipoData = c::TpcteTipoDataPeriodo::tdSemData;
    e.semData.tpPer = e.TipoData;
  } else if (pd >= 2 && pd <= 4) {
    // The stored codes 2 to 4 are one above the enum's numbers, so 2 becomes 1. These use the
    // first date alone; 1 has no date, and anything else is taken as a period with both dates.
    e.TipoData = static_cast<c::TpcteTipoDataPeriodo>(pd - 1);
    e.comData.tpPer = e.TipoData;
    e.comData.dProg = t.dtprevisaoi.dateTime();
  } else {
    e.TipoData = c::TpcteTipoDataPeriodo::tdNoPeriodo;
    e.noPeriodo.tpPer = e.TipoData;
    e.noPeriodo.dIni = t.dtprevisaoi.dateTime();
    e.noPeriodo.dFim = t.dtprevisaoF.dateTime();
  }
  // The hour follows the same pattern as the date but is chosen separately, so a fixed day can go
  // with an hour interval.
  const int ph = t.cdctetpprevisaoentregah;
  if (ph == 1) {
    e.TipoHora = c::TpcteTipoHorarioIntervalo::thSemHorario;
    e.semHora.tpHor = e.TipoHora;
  } else if (ph >= 2 && ph <= 4) {
    e.TipoHora = static_cast<c::TpcteTipoHorarioIntervalo>(ph - 1);
    e.comHora.tpHor = e.TipoHora;
    e.comHora.hProg = t.hrprevisaoI.dateTime();
  } else {
    e.TipoHora = c::TpcteTipoHorarioIntervalo::thNoIntervalo;
    e.noInter.tpHor = e.TipoHora;
    e.noInter.hIni = t.hrprevisaoI.dateTime();
    e.noInter.hFim = t.hrprevisaof.dateTime();
  }
  // The three bytes are the UTF-8 form of the en dash, often pasted in from a word processor; the
  // plain hyphen passes.
  if (t.dsobservacao.find("\xE2\x80\x93") != std::string::npos)
    throw core::ValidationError("Caracter (–) inválido na observação.");
  std::int64_t parte = 0;
  // Finds the customer code behind the taker's role, since the setting read next belongs to that
  // customer. An unknown role leaves 0 and skips the query.
  switch (t.cdctetptomador) {
    case 1: parte = t.cdremetente; break;
    case 2: parte = t.cdexpedidor; break;
    case 3: parte = t.cdrecebedor; break;
    case 4: parte = t.cddestinatario; break;
    case 5: parte = t.cdtomador; break;
    default: break;
  }
  const bool traco = parte != 0 && TGetSQL::getStr("select botraco from clientecte where cdempresa = :e and cdcliente = :c",
                                                   {{"e", session().cdempresa()}, {"c", parte}}) == "S";
  if (traco) {
    // A line ends at CR LF, LF or a CR alone (the form ends each added note number so).
    std::string junto;
    const std::string& texto = t.dsobservacao;
    std::size_t ini = 0;
    // The bound includes the size so that a text ending in a line break gets one last, empty pass
    // and stops. "NF 1\r\nNF 2\r\r" becomes "NF 1 - NF 2": the CR LF pair is stepped over as one
    // break, and the empty pieces are not joined.
    while (ini <= texto.size()) {
      const std::size_t fim = texto.find_first_of("\r\n", ini);
      const std::string l = texto.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini);
      if (!l.empty()) junto += (junto.empty() ? "" : " - ") + l;
      if (fim == std::string::npos) break;
      ini = fim + (texto.compare(fim, 2, "\r\n") == 0 ? 2 : 1);
    }
    m.xObs = junto;
  } else {
    m.xObs = t.dsobservacao;
  }
  auto obs = [&m](const char* campo, const std::string& texto) {
    auto& o = m.ObsCont.New();
    o.xCampo = campo;
    o.xTexto = texto;
  };
  // Null when the CT-e has no freight rows, so each later use tests it first. It points into the
  // loaded record and does not own the row.
  const TCTETransportadora* primeira = t.ctetransportadora.items.empty() ? nullptr : t.ctetransportadora.items[0].get();
  // The axles of the first freight row's vehicles (the tractor and its trailers).
  if (primeira) {
    std::int64_t eixos = 0;
    for (std::int32_t v : {primeira->cdveiculo, primeira->cdveiculocarreta, primeira->cdveiculocarreta2})
      if (v != 0)
        eixos += TGetSQL::getInt("select nueixos from veiculo where cdempresa = :e and cdveiculo = :v",
                                 {{"e", session().cdempresa()}, {"v", v}});
    // A total of 0 or 1 is taken as axles not registered, and the field is left out.
    if (eixos > 1) obs("Quantidade_Eixos", std::to_string(eixos));
  }
  if (!t.numaterial.empty()) obs("Material", t.numaterial);
  if (!t.nucontrato.empty()) obs("Numero_Contrato", t.nucontrato);
  if (!t.nudocumentotransporte.empty()) obs("Numero_DT", t.nudocumentotransporte);
  const masterdata::TEmpresa& emp = sessaoCte().Empresa();
  // Stays false when the subcontracting message is switched off or the owner is not found, so the
  // trailer plate below is held back only when the owner was checked and proved to be the company
  // itself.
  bool propria = false;
  if (primeira && emp.boctemensagemcontratada == "S") {
    auto p = gerarConsulta(
        "select tppessoa, nucnpj, nucpf, nuinscest from transportadora where cdempresa = :e and cdtransportadora = :t",
        {{"e", session().cdempresa()}, {"t", primeira->cdproprietario}});
    if (!p->eof()) {
      const std::string cnpj = p->field("nucnpj").asString();
      // The second comparison ignores punctuation and letter case, so the same CNPJ stored with
      // and without a mask still counts as the company's own.
      propria = cnpj == emp.nucnpj || gerarCnpj(cnpj) == gerarCnpj(emp.nucnpj);
      if (!propria) {
        // The text joins two people: the document and registration are the owner's, while the name
        // after "Motorista" is that of the row's carrier.
        std::string texto = p->field("tppessoa").asString() != "J" ? "CPF: " + p->field("nucpf").asString()
                                                                   : "CNPJ: " + cnpj;
        const std::string ie = p->field("nuinscest").asString();
        if (!ie.empty()) texto += " Inscrição Estadual: " + ie;
        texto += " Motorista " +
                 TGetSQL::getStr("select nmtransportadora from transportadora where cdempresa = :e and cdtransportadora = :t",
                                 {{"e", session().cdempresa()}, {"t", primeira->cdtransportadora}}) +
                 " / Placa " + primeira->nuplaca + " com frete " + app::TXStr::FormatarMoeda(primeira->vlfrete, 0, "");
        obs("SubContratada", texto);
      }
    }
  }
  if (primeira && !propria && emp.boctemensagemveiculo == "S") {
    // The plate is that of the last trailer in the set: the second when there is one, otherwise
    // the first. Without a trailer the field is not written.
    const std::int32_t carreta = primeira->cdveiculocarreta2 != 0 ? primeira->cdveiculocarreta2 : primeira->cdveiculocarreta;
    if (carreta != 0)
      obs("PLACAFINAL", TGetSQL::getStr("select nuplaca from veiculo where cdempresa = :e and cdveiculo = :v",
                                        {{"e", session().cdempresa()}, {"v", carreta}}));
  }
}

// The group is sent only where the company's state asks for it; elsewhere it stays empty. The
// contact comes from the installation's settings, so it is the same for the companies that share
// the installation.
void TCTEGerar::responsavelTecnico() {
  const masterdata::TEmpresa& e = sessaoCte().Empresa();
  if (!sessaoCte().Uf().boinfresptec(e.cduf)) return;
  c::TinfRespTec& r = fConhecimento->CTe().infRespTec;
  r.CNPJ = gerarCnpj(persistence::installationSetting(einvoice::kSettingRespTecCNPJ));
  r.xContato = persistence::installationSetting(einvoice::kSettingRespTecContato);
  r.email = persistence::installationSetting(einvoice::kSettingRespTecEmail);
  r.fone = gerarDigitos(persistence::installationSetting(einvoice::kSettingRespTecFone));
}

}  // namespace orvane::transport
