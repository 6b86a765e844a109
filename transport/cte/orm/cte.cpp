/*
 * Maps the CT-e and the freight-and-toll price to their tables and holds the CT-e's rules: its
 * taker, receivables, interstate ICMS share, checks and annulment. Detail lists, receivables and
 * party customers are loaded apart from the header, so a method that uses them without reading
 * them depends on the caller having done so. Company and state data come through the shared
 * sessaoCte(). Failed validations throw ValidationError with the text for the person. Cancelling
 * and denying follow one path, which gathers its statements in a TCmdSQLList, runs them in one
 * transaction and differs only in the status written.
 */
#include "transport/cte/orm/cte.h"

#include <set>

#include "core/arredondamento.h"
#include "core/errors.h"
#include "fiscal/taxrules/model/difal.h"
#include "session/company/orm/empresa.h"
#include "session/payment/orm/condpagto.h"
#include "session/reference/orm/cfop.h"
#include "session/reference/orm/uf.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "transport/cte/orm/tabirpf.h"
#include "transport/routes/orm/rota.h"
#include "transport/vehicles/orm/stveiculo.h"
#include "transport/dispatch/orm/ittransporte.h"

namespace orvane::transport {

using namespace persistence;
using core::Currency;

namespace {

// A party object holding the customer of `codigo` (loaded when it holds another).
void atualizar(masterdata::TCliente& parte, std::int64_t codigo) {
  if (parte.cdcliente == codigo) return;
  if (codigo == 0) {
    parte.CopiarObjeto(masterdata::TCliente());
    return;
  }
  // A key that finds no customer empties the party, so the data of the previous customer cannot
  // remain under the new key.
  if (!parte.Select(codigo)) parte.CopiarObjeto(masterdata::TCliente());
}

}  // namespace

// One object shared by the whole process, created at the first call. Its pointers are borrowed:
// nothing here frees them, so whoever installs them must keep their targets alive while the rules
// run.
SessaoCte& sessaoCte() {
  static SessaoCte s;
  return s;
}
const masterdata::TEmpresa& SessaoCte::Empresa() const {
  // The fallback is returned by reference, so it is static: a plain local would be gone when the
  // caller reads it.
  static const masterdata::TEmpresa vazia;
  return empresa ? *empresa : vazia;
}
const masterdata::TcfopList& SessaoCte::Cfop() const {
  static const masterdata::TcfopList vazia;
  return cfop ? *cfop : vazia;
}
const masterdata::TufList& SessaoCte::Uf() const {
  static const masterdata::TufList vazia;
  return uf ? *uf : vazia;
}

const RecordMeta& TFretePedagio::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TFretePedagio::cdfretepedagio, "cdfretepedagio", Pk));
    c.push_back(col(&TFretePedagio::cdremetente, "cdremetente", FK | AObrigatorio));
    c.push_back(col(&TFretePedagio::cddestinatario, "cddestinatario", FK | AObrigatorio));
    c.push_back(col(&TFretePedagio::cdunidade, "cdunidade", FK));
    c.push_back(col(&TFretePedagio::cdtpfretepedagio, "cdtpfretepedagio", FK | AObrigatorio));
    c.push_back(col(&TFretePedagio::vlfrete, "vlfrete", AObrigatorio));
    c.push_back(col(&TFretePedagio::vlpedagio, "vlpedagio", AObrigatorio));
    return RecordMeta("fretepedagio", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TFretePedagio>(); });
  }();
  return m;
}

TCte::TCte() = default;

const RecordMeta& TCte::Meta() {
  // Only the members listed here are columns of `cte`; the owned objects (parties, lists,
  // receivables) are not and have their own loading. A new column needs both the member in the
  // class and a line here.
  static const RecordMeta m = [] {
    using T = TCte;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&T::cdcte, "cdcte", Pk));
    c.push_back(col(&T::nudocfiscalicms, "nudocfiscalicms", FK | AObrigatorio));
    c.push_back(col(&T::cdmunicipioemissao, "cdmunicipioemissao", FK));
    c.push_back(col(&T::cdmunicipioinicio, "cdmunicipioinicio", FK));
    c.push_back(col(&T::cdmunicipiotermino, "cdmunicipiotermino", FK));
    c.push_back(col(&T::cduftermino, "cduftermino", FK));
    c.push_back(col(&T::cdufinicio, "cdufinicio", FK));
    c.push_back(col(&T::cdufemissao, "cdufemissao", FK));
    c.push_back(col(&T::cdcteformaimpressao, "cdcteformaimpressao", FK));
    c.push_back(col(&T::cdcteformaemissao, "cdcteformaemissao", FK));
    c.push_back(col(&T::cdcteformapagamento, "cdcteformapagamento", FK));
    c.push_back(col(&T::cdctefinalidadeemissao, "cdctefinalidadeemissao", FK));
    c.push_back(col(&T::cdctetpservico, "cdctetpservico", FK));
    c.push_back(col(&T::cdctemodal, "cdctemodal", FK));
    c.push_back(col(&T::cdctetptomador, "cdctetptomador", FK));
    c.push_back(col(&T::cdctetpprevisaoentrega, "cdctetpprevisaoentrega", FK));
    c.push_back(col(&T::cdctetpprevisaoentregah, "cdctetpprevisaoentregah", FK));
    c.push_back(col(&T::cdctetpremetenteinformacao, "cdctetpremetenteinformacao", FK));
    c.push_back(col(&T::cdremetente, "cdremetente", FK));
    c.push_back(col(&T::cdtomador, "cdtomador", FK));
    c.push_back(col(&T::cdexpedidor, "cdexpedidor", FK));
    c.push_back(col(&T::cdrecebedor, "cdrecebedor", FK));
    c.push_back(col(&T::cddestinatario, "cddestinatario", FK));
    c.push_back(col(&T::cdproduto, "cdproduto", FK));
    c.push_back(col(&T::cddestinatariodiferente, "cddestinatariodiferente", FK));
    c.push_back(col(&T::cdveiculo, "cdveiculo", FK));
    c.push_back(col(&T::cdtpcte, "cdtpcte", FK));
    c.push_back(col(&T::cdcfop, "cdcfop", FK));
    c.push_back(col(&T::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&T::cdserie, "cdserie", FK));
    c.push_back(col(&T::cdcondpagto, "cdcondpagto", FK));
    c.push_back(col(&T::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&T::nustdocumento, "nustdocumento", FK));
    c.push_back(col(&T::cdplconta, "cdplconta", FK));
    c.push_back(col(&T::nusticms, "nusticms", FK));
    c.push_back(col(&T::cditcontcliente, "cditcontcliente", FK));
    c.push_back(col(&T::cdtpfrete, "cdtpfrete", FK));
    c.push_back(col(&T::cdfretepedagio, "cdfretepedagio", FK));
    c.push_back(col(&T::cdctereferenciado, "cdctereferenciado", FK));
    c.push_back(col(&T::cdctetpfretamento, "cdctetpfretamento", FK));
    c.push_back(col(&T::cdtpag, "cdtpag", FK));
    c.push_back(col(&T::tsviagem, "tsviagem"));
    c.push_back(col(&T::nuctereferenciado, "nuctereferenciado"));
    c.push_back(col(&T::nuchavenfereferenciado, "nuchavenfereferenciado"));
    c.push_back(col(&T::boremetente, "boremetente"));
    c.push_back(col(&T::dtprevisaoi, "dtprevisaoi"));
    c.push_back(col(&T::dtprevisaoF, "dtprevisaof"));
    c.push_back(col(&T::hrprevisaoI, "hrprevisaoi"));
    c.push_back(col(&T::hrprevisaof, "hrprevisaof"));
    c.push_back(col(&T::vlservico, "vlservico"));
    c.push_back(col(&T::vlreceber, "vlreceber"));
    c.push_back(col(&T::vlbaseicms, "vlbaseicms"));
    c.push_back(col(&T::vlicms, "vlicms"));
    c.push_back(col(&T::alicms, "alicms"));
    c.push_back(col(&T::alredicms, "alredicms"));
    c.push_back(col(&T::vlcreditooutogardo, "vlcreditooutogardo"));
    c.push_back(col(&T::vlmercadoria, "vlmercadoria"));
    c.push_back(col(&T::boindicadorlotacao, "boindicadorlotacao"));
    c.push_back(col(&T::dtprevisaoentrega, "dtprevisaoentrega"));
    c.push_back(col(&T::dsobservacao, "dsobservacao"));
    c.push_back(col(&T::dtemissao, "dtemissao"));
    c.push_back(col(&T::hremissao, "hremissao"));
    c.push_back(col(&T::nucte, "nucte"));
    c.push_back(col(&T::dsobservacaofiscal, "dsobservacaofiscal"));
    c.push_back(col(&T::nurntrc, "nurntrc"));
    c.push_back(col(&T::dsxml, "dsxml"));
    c.push_back(col(&T::nuchavenfe, "nuchavenfe"));
    c.push_back(col(&T::dsoutrascaracteristicas, "dsoutrascaracteristicas"));
    c.push_back(col(&T::dshistorico, "dshistorico"));
    c.push_back(col(&T::vlpis, "vlpis"));
    c.push_back(col(&T::vlcofins, "vlcofins"));
    c.push_back(col(&T::vlbasecofins, "vlbasecofins"));
    c.push_back(col(&T::vlbasepis, "vlbasepis"));
    c.push_back(col(&T::alpis, "alpis"));
    c.push_back(col(&T::alcofins, "alcofins"));
    c.push_back(col(&T::tscontingencia, "tscontingencia"));
    c.push_back(col(&T::dscontingencia, "dscontingencia"));
    c.push_back(col(&T::nukmviagem, "nukmviagem"));
    c.push_back(col(&T::nukmdia, "nukmdia"));
    c.push_back(col(&T::nudiasentrega, "nudiasentrega"));
    c.push_back(col(&T::dsxmlcancel, "dsxmlcancel"));
    c.push_back(col(&T::dsjustificativa, "dsjustificativa"));
    c.push_back(col(&T::nseqevento, "nseqevento"));
    c.push_back(col(&T::nuplconta, "nuplconta"));
    c.push_back(col(&T::nucntcusto, "nucntcusto"));
    c.push_back(col(&T::nuprotocolo, "nuprotocolo"));
    c.push_back(col(&T::nuciot, "nuciot"));
    c.push_back(col(&T::nucontrato, "nucontrato"));
    c.push_back(col(&T::nudocumentotransporte, "nudocumentotransporte"));
    c.push_back(col(&T::nuchavecteanulacao, "nuchavecteanulacao"));
    c.push_back(col(&T::dtemissaocteanulacao, "dtemissaocteanulacao"));
    c.push_back(col(&T::vlfrete, "vlfrete"));
    c.push_back(col(&T::vladvalorem, "vladvalorem"));
    c.push_back(col(&T::vlicmsservico, "vlicmsservico"));
    c.push_back(col(&T::vlseguro, "vlseguro"));
    c.push_back(col(&T::vloutro, "vloutro"));
    c.push_back(col(&T::vlpedagio, "vlpedagio"));
    c.push_back(col(&T::pradvalorem, "pradvalorem"));
    c.push_back(col(&T::boimpressaorpa, "boimpressaorpa"));
    c.push_back(col(&T::tptomadoricms, "tptomadoricms"));
    c.push_back(col(&T::nuchavecontingencia, "nuchavecontingencia"));
    c.push_back(col(&T::xcaracser, "xcaracser"));
    c.push_back(col(&T::xdescserv, "xdescserv"));
    c.push_back(col(&T::qcarga, "qcarga"));
    c.push_back(col(&T::taf, "taf"));
    c.push_back(col(&T::nroregestadual, "nroregestadual"));
    c.push_back(col(&T::indglobalizado, "indglobalizado"));
    c.push_back(col(&T::obsglobalizado, "obsglobalizado"));
    c.push_back(col(&T::boindalteratoma, "boindalteratoma"));
    c.push_back(col(&T::vlbaseoutra, "vlbaseoutra"));
    c.push_back(col(&T::vloutra, "vloutra"));
    c.push_back(col(&T::aloutra, "aloutra"));
    c.push_back(col(&T::verproc, "verproc"));
    c.push_back(col(&T::numaterial, "numaterial"));
    c.push_back(col(&T::nucstibscbs, "nucstibscbs"));
    c.push_back(col(&T::nucclasstrib, "nucclasstrib"));
    c.push_back(col(&T::cdinddoacao, "cdinddoacao"));
    c.push_back(col(&T::vbcibscbs, "vbcibscbs"));
    c.push_back(col(&T::vcbs, "vcbs"));
    c.push_back(col(&T::vibsmun, "vibsmun"));
    c.push_back(col(&T::vibsuf, "vibsuf"));
    c.push_back(col(&T::pcbs, "pcbs"));
    c.push_back(col(&T::pibsmun, "pibsmun"));
    c.push_back(col(&T::pibsuf, "pibsuf"));
    c.push_back(col(&T::vtotdfe, "vtotdfe"));
    c.push_back(col(&T::qteixos, "qteixos"));
    return RecordMeta("cte", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TCte>(); });
  }();
  return m;
}

// ---------------------------------------------------------------- loading and copying

void TCte::LerTudo(std::int32_t acdcte) {
  // The header needs its own Select, and receivables, parties and cteicmsuffim stay as they were.
  // CopiarDetalhe goes through the same lists, so a new detail list must be added in both to
  // appear in copies.
  cteinfdocnfe.Ler(acdcte, "cdcte");
  cteinfdocnota.Ler(acdcte, "cdcte");
  cteinfdocoutro.Ler(acdcte, "cdcte");
  cteqtdcarga.Ler(acdcte, "cdcte");
  CTEVlPrestacao.Ler(acdcte, "cdcte");
  CTEInformacaoSeguro.Ler(acdcte, "cdcte");
  ctetransportadora.Ler(acdcte, "cdcte");
  CTEDocumentoAnterior.Ler(acdcte, "cdcte");
}

void TCte::CopiarDetalhe(const TCte& acte, TCmdSQLList& sql) {
  // cdcte must already be the new key, since it is the parent given to the copied rows, and `acte`
  // must have its lists read beforehand.
  cteinfdocnfe.Copiar(cdcte, acte.cteinfdocnfe, sql);
  cteinfdocnota.Copiar(cdcte, acte.cteinfdocnota, sql);
  cteinfdocoutro.Copiar(cdcte, acte.cteinfdocoutro, sql);
  cteqtdcarga.Copiar(cdcte, acte.cteqtdcarga, sql);
  CTEVlPrestacao.Copiar(cdcte, acte.CTEVlPrestacao, sql);
  CTEInformacaoSeguro.Copiar(cdcte, acte.CTEInformacaoSeguro, sql);
  ctetransportadora.Copiar(cdcte, acte.ctetransportadora, sql);
  CTEDocumentoAnterior.Copiar(cdcte, acte.CTEDocumentoAnterior, sql);
}

void TCte::ZerarCamposParaCopia(const std::string& anurntrc) {
  nuchavenfe.clear();
  dsxml.clear();
  dsxmlcancel.clear();
  nuprotocolo.clear();
  nustdocumento = stcte::naoEnviado;
  // Date and hour come from one reading of the server clock. Two readings around midnight could
  // pair the old date with the new hour: 23:59:59 followed by 00:00:00 would put the issue almost
  // a day too early.
  const core::DateTime agora = session().serverTimestamp();
  dtemissao = core::Date(agora);
  hremissao = core::Time(agora);
  nurntrc = anurntrc;
}

// ---------------------------------------------------------------- the taker

std::int64_t TCte::get_cdcliente() const {
  // The taker is stored as a role, and the role picks the key: with type 4 the taker is the
  // recipient, so cddestinatario is returned. A type outside 1 to 4, 5 included, falls to
  // cdtomador.
  switch (cdctetptomador) {
    case 1: return cdremetente;
    case 2: return cdexpedidor;
    case 3: return cdrecebedor;
    case 4: return cddestinatario;
    default: return cdtomador;
  }
}

void TCte::AtualizarCliente() {
  atualizar(remetente, cdremetente);
  atualizar(expedidor, cdexpedidor);
  atualizar(recebedor, cdrecebedor);
  atualizar(destinatario, cddestinatario);
  atualizar(tomador, cdtomador);
}

masterdata::TCliente* TCte::partePorTomador(std::int32_t tipo) {
  // Returns a pointer into this object, not a copy, valid while the TCte lives. Unlike
  // get_cdcliente, only 5 means `tomador` here; an unknown type gives null, and the callers test
  // for it.
  switch (tipo) {
    case 1: return &remetente;
    case 2: return &expedidor;
    case 3: return &recebedor;
    case 4: return &destinatario;
    case 5: return &tomador;
    default: return nullptr;
  }
}

void TCte::DeterminarTomador() {
  // The party must be loaded first, as its present content is copied. With a type outside 1 to 5,
  // tomadorC keeps what it held.
  if (masterdata::TCliente* p = partePorTomador(cdctetptomador)) tomadorC.CopiarObjeto(*p);
}

bool TCte::usuarioSenhaAverbacao(std::string& ausuario, std::string& asenha, std::string& acodatm) {
  // Cleared first and filled only after all three values proved non-empty, so a false answer
  // leaves three empty strings and not a partial account.
  ausuario.clear();
  asenha.clear();
  acodatm.clear();
  masterdata::TCliente* p = partePorTomador(cdctetptomador);
  if (!p) return false;
  const std::string usuario = p->nmusuarioatm;
  const std::string senha = p->senhaAtm();
  const std::string codigo = p->nucodigoatm;
  if (usuario.empty() || senha.empty() || codigo.empty()) return false;
  ausuario = usuario;
  asenha = senha;
  acodatm = codigo;
  return true;
}

// ---------------------------------------------------------------- code conversions

int TCte::gettpcarroceria(const std::string& cdtpcarroceria) {
  static const char* const codigos[] = {"00", "01", "02", "03", "04", "05"};
  // The position in the table is the answer, so "03" gives 3. The text must match whole: "3" or an
  // empty code reaches the throw.
  for (int i = 0; i < 6; ++i)
    if (cdtpcarroceria == codigos[i]) return i;
  throw core::ValidationError("Tipo de Carroceria não está definido no cadastro do veículo.");
}

int TCte::getCTErespseg(const std::string& nmcodigo) {
  // One digit from 0 to 4 becomes its number by subtracting the character '0', so "3" gives 3.
  // Anything else, such as an empty text, "7" or "12", gives 5 instead of an error.
  if (nmcodigo.size() == 1 && nmcodigo[0] >= '0' && nmcodigo[0] <= '4') return nmcodigo[0] - '0';
  return 5;
}

int TCte::getUnidmed(const std::string& nmcodigo) {
  // The comparison is exact and case-sensitive: "TN" and "TON" both give 2, while "kg" ends in the
  // error.
  if (nmcodigo == "M3") return 0;
  if (nmcodigo == "KG") return 1;
  if (nmcodigo == "TN" || nmcodigo == "TON") return 2;
  if (nmcodigo == "UN") return 3;
  if (nmcodigo == "LT") return 4;
  throw core::ValidationError("Código de Unidade " + nmcodigo + " não identificado.");
}

double TCte::getQtdcarga() const {
  const std::string unidade = sessaoCte().Empresa().nmunidadectecarga;
  double s = 0;
  for (const auto& q : cteqtdcarga.items)
    if (XRegistro::CodeToName("unidade", q->cdunidade) == unidade) s += q->qtitem;
  return s;
}

// ---------------------------------------------------------------- checks

bool TCte::PreenchidoNota() const {
  return !cteinfdocoutro.empty() || !cteinfdocnota.empty() || !cteinfdocnfe.empty();
}

void TCte::ConsistirPreenchimentoNota() const {
  // The three conditions must hold together: one document row of any of the three kinds is enough
  // to pass.
  if (!PreenchidoNota() && cdctetpservico == 1 && cdctefinalidadeemissao == "0")
    throw core::ValidationError(
        "Para o tipo serviço normal é obrigatório o preenchimento da aba \"Informação/Carga\".");
}

bool TCte::ConsistirDtPrevisaoi() const { return cdctetpprevisaoentrega >= 2 && cdctetpprevisaoentrega <= 5; }

void TCte::CheckProdutoPredominante() const {
  if (nudocfiscalicms == "57" && cdproduto == 0) throw core::ValidationError("Produto predominante não preenchido.");
}

void TCte::VerificarVlDuplicataMaiorVlReceber() const {
  // Equal values pass; only an excess is refused. The instalments must be loaded or generated in
  // this object before the call.
  if (duplicata.vlduplicata() > vlreceber)
    throw core::ValidationError("Valor do Contas a Receber maior do que o valor a receber do CTE.");
}

void TCte::numeroINSSpreenchidoProprietarioSeguradora() const {
  // Documents issued up to 31 December 2015 skip both checks; 1 January 2016 is the first date
  // examined.
  if (dtemissao <= core::Date::fromCivil(2015, 12, 31)) return;
  // The three queries share this join and differ only in the column. They read the database, not
  // ctetransportadora.items, so freight rows not yet saved are not seen.
  const std::string de =
      " from ctetransportadora inner join transportadora on transportadora.cdempresa=ctetransportadora.cdempresa and "
      "transportadora.cdtransportadora=ctetransportadora.cdproprietario where ctetransportadora.cdempresa=:e and "
      "ctetransportadora.cdcte=:c";
  const platform::db::Params p{{"e", session().cdempresa()}, {"c", cdcte}};
  const std::string nuseguradora = TGetSQL::getStr("select first 1 ctetransportadora.nuseguradora" + de, p);
  const std::string tppessoa = TGetSQL::getStr("select first 1 transportadora.tppessoa" + de, p);
  const std::string nuinss = TGetSQL::getStr("select first 1 transportadora.nuinss" + de, p);
  if (tppessoa == "F" && nuinss.empty())
    throw core::ValidationError("Número do INSS não está preenchido no Proprietário do cte " + std::to_string(nucte) +
                                ".");
  if (sessaoCte().Empresa().bocteseguradora == "S" && nuseguradora.empty())
    throw core::ValidationError("Número da seguradora é um campo obrigatório na guia Rodoviário do cte " +
                                std::to_string(nucte) + ".");
}

void TCte::VerificarSePodeCancelar() const {
  // An obstacle throws at once, so the person sees only the first one found: payable, receivable,
  // correction letter, then MDFE. Cancelar and Denegar do not call this; the caller has to run it
  // before them.
  if (ctetransportadora.CheckBaixaAutpagto())
    throw core::ValidationError("Não é possível cancelar porque existe baixa do contas a pagar frete do motorista.");
  if (duplicata.CheckBaixa())
    throw core::ValidationError("Não é possível cancelar porque existe baixa do contas a receber.");
  const std::int64_t e = session().cdempresa();
  if (TGetSQL::getInt("select count(*) from cartacorrecaocte where cdempresa=:e and cdcte=:c", {{"e", e}, {"c", cdcte}}) >
      0)
    throw core::ValidationError("Não é possível cancelar porque existe Carta de Correção.");
  if (TGetSQL::getInt("select count(*) from mdfecte where cdempresa=:e and cdcte=:c", {{"e", e}, {"c", cdcte}}) > 0) {
    const std::int64_t numdfe =
        TGetSQL::getInt("select first 1 numdfe from mdfecte where cdempresa=:e and cdcte=:c order by cdmdfecte",
                        {{"e", e}, {"c", cdcte}});
    throw core::ValidationError("Não é possível cancelar porque CTE faz parte do MDFE " + std::to_string(numdfe) + ".");
  }
}

bool TCte::PodeExcluir(const std::string& s) {
  // A list of refusals: whatever is not named may be deleted, which covers "98" (not sent) and
  // also an empty or unknown status. A new status whose documents must be kept has to be added
  // here.
  return !(s == stcte::autorizado || s == stcte::cancelado || s == stcte::denegado || s == stcte::inutilizado ||
           s == stcte::enviado);
}

// ---------------------------------------------------------------- money

std::string TCte::NumeroDuplicata(std::int32_t anucte, int i, int n) {
  std::string s = std::to_string(anucte);
  if (n <= 1) return s;
  // A, B, ... Z, then AA, AB, ... as spreadsheet columns count.
  std::string sufixo;
  // k counts from 1, and the last letter comes out first, hence the insert at the front. The minus
  // one is there because no letter stands for zero: i = 27 gives k = 28, 27 % 26 = 1 is B, k
  // becomes 27 / 26 = 1, which is A, so the suffix is AB.
  for (int k = i + 1; k > 0; k = (k - 1) / 26) sufixo.insert(sufixo.begin(), static_cast<char>('A' + (k - 1) % 26));
  return s + "/" + sufixo;
}

void TCte::GerarDuplicata() {
  struct Escolha {
    std::int32_t cdplconta = 0;
    std::string nuplconta;
    std::int32_t cdcntcusto = 0;
    std::string nucntcusto;
  };
  std::vector<Escolha> anteriores;
  // Account and cost centre of the old instalments are copied out by value, because Clear below
  // discards the rows. They are given back by position: with two old and three new instalments,
  // the third receives nothing from them.
  for (const auto& d : duplicata.items) anteriores.push_back({d->cdplconta, d->nuplconta, d->cdcntcusto, d->nucntcusto});

  masterdata::TCondpagto condpagto;
  condpagto.Select(cdcondpagto);
  condpagto.itcondpagto.Ler("cdcondpagto=" + std::to_string(cdcondpagto), "nudias");
  masterdata::TRecParcela r;
  r.dtemissao = dtemissao;
  r.valor = vlreceber;
  // The instalments are worked out from dtemissao and vlreceber, so both must be final by now; a
  // later change needs the receivables generated again.
  condpagto.GerarParcela(r);

  duplicata.Clear();
  const int itens = condpagto.itcondpagto.Count();
  const std::int64_t cliente = get_cdcliente();
  for (int i = 0; i < condpagto.parcela.Count(); ++i) {
    const masterdata::TParcela& p = condpagto.parcela[static_cast<std::size_t>(i)];
    finance::TDuplicata* d = duplicata.New();
    d->cdcte = cdcte;
    d->cdduplicata = TGerar::GerarCodigo("duplicata");
    d->cdtpcobranca = cdtpcobranca;
    d->cdtpag = cdtpag;
    d->cdcliente = cliente;
    d->dtemissao = dtemissao;
    d->dtentrada = dtemissao;
    d->dtvencimento = p.dtvencimento;
    d->dtprorrogacao = p.dtvencimento;
    d->vlduplicata = p.valor;
    d->vlsaldo = p.valor;
    // The position counts from 1 and the total is the number of items in the terms: the second of
    // three reads "2/3" and, for CT-e 500, is numbered 500/B.
    d->dsparcela = std::to_string(i + 1) + "/" + std::to_string(itens);
    d->nuduplicata = NumeroDuplicata(nucte, i, itens);
    if (static_cast<std::size_t>(i) < anteriores.size()) {
      const Escolha& a = anteriores[static_cast<std::size_t>(i)];
      // A key of 0 means nothing was chosen there, so what the new row holds is kept. Key and
      // number text move together to stay paired.
      if (a.cdplconta != 0) {
        d->cdplconta = a.cdplconta;
        d->nuplconta = a.nuplconta;
      }
      if (a.cdcntcusto != 0) {
        d->cdcntcusto = a.cdcntcusto;
        d->nucntcusto = a.nucntcusto;
      }
    }
  }
}

void TCte::GerarDuplicataNumero() {
  masterdata::TCondpagto condpagto;
  condpagto.Select(cdcondpagto);
  condpagto.itcondpagto.Ler("cdcondpagto=" + std::to_string(cdcondpagto), "nudias");
  masterdata::TRecParcela r;
  r.dtemissao = dtemissao;
  r.valor = vlreceber;
  condpagto.GerarParcela(r);
  const int itens = condpagto.itcondpagto.Count();
  // Renumbers the rows in place, unlike GerarDuplicata, which replaces them under new keys. The
  // terms are worked out again only for their counts, and the smaller count bounds the loop so
  // that duplicata is not indexed past its end; surplus rows keep their number.
  const int n = std::min(condpagto.parcela.Count(), duplicata.Count());
  for (int i = 0; i < n; ++i) duplicata[static_cast<std::size_t>(i)].nuduplicata = NumeroDuplicata(nucte, i, itens);
}

int indIEDestTomador(const TCte& acte) {
  const masterdata::TCliente* p;
  switch (acte.cdctetptomador) {
    case 2: p = &acte.expedidor; break;
    case 3: p = &acte.recebedor; break;
    case 4: p = &acte.destinatario; break;
    case 5: p = &acte.tomador; break;
    default: p = &acte.remetente; break;
  }
  // An empty party counts as a non-contributor, so the parties have to be loaded before this is
  // asked. Otherwise cdindiedest is translated: 1 gives 0, 2 gives 1, and any other value, such as
  // 9, gives 2.
  if (p->cdcliente == 0) return 2;
  if (p->cdindiedest == 1) return 0;
  if (p->cdindiedest == 2) return 1;
  return 2;
}

// An exempt taker (1) qualifies like a non-contributor (2); only 0 excludes. CFOP 6353 with a
// taker answering 2 is true, while 5353 is false whoever takes the service.
bool TCte::Difal() const { return cdcfop >= 6001 && cdcfop <= 6999 && indIEDestTomador(*this) != 0; }

void TCte::CalcularICMSUFFim() {
  if (!Difal()) return;
  // The answer decides between Update and Insert at the end. Select comes before the assignments
  // because a row it finds is loaded into this same object and would overwrite them.
  const bool existe = cteicmsuffim.Select(cdcte);
  cteicmsuffim.vbcuffim = vlreceber;
  cteicmsuffim.pfcpuffim = 0;
  cteicmsuffim.vfcpuffim = Currency();
  if (destinatario.cdcliente != cddestinatario) atualizar(destinatario, cddestinatario);
  const masterdata::TufList& ufs = sessaoCte().Uf();
  // A state missing from the table gives a rate of 0 rather than an error. The recipient must be
  // loaded by now, since its state picks this rate and one side of the interstate rate below.
  cteicmsuffim.picmsuffim = ufs.indice(destinatario.cduf) >= 0 ? ufs.alicms(destinatario.cduf) : 0;
  cteicmsuffim.picmsinterpart = 80;
  if (remetente.cdcliente != cdremetente) atualizar(remetente, cdremetente);
  cteicmsuffim.picmsinter =
      ufs.indice(remetente.cduf) >= 0 ? ufs.alicmsorigemdestino(remetente.cduf, destinatario.cduf) : 0;
  const long double p = fiscal::TDifal::AlPartilhaICMS(dtemissao.dateTime());
  // d is the difference between the two rates applied to vlreceber, and p the percentage of it
  // that goes to vicmsuffim. With 1,000.00, rates of 18 and 12 and p = 80, d is 60.00: 12.00 for
  // vicmsufini and 48.00 for vicmsuffim.
  const long double d = (static_cast<long double>(cteicmsuffim.picmsuffim) - cteicmsuffim.picmsinter) *
                        vlreceber.toDouble() / 100.0L;
  cteicmsuffim.vicmsufini = core::moeda(static_cast<double>((100.0L - p) / 100.0L * d));
  cteicmsuffim.vicmsuffim = core::moeda(static_cast<double>(p / 100.0L * d));
  if (existe) {
    cteicmsuffim.Update();
  } else {
    cteicmsuffim.cdcte = cdcte;
    cteicmsuffim.cdempresa = 0;
    cteicmsuffim.Insert();
  }
}

// ---------------------------------------------------------------- cancelling and denying

bool TCte::anular(const char* status) {
  // The header, the deletions and the owners' months (their other rows, the rows'
  // balances and their open payables) in one transaction: a failure leaves every row
  // as it was.
  platform::db::Transaction tr(session().confire());
  const std::vector<std::string> pagos = anularEm(tr, status);
  tr.commit();
  // Notices wait until after the commit, so no message holds the transaction open or tells of
  // something that could still be rolled back.
  for (const std::string& a : pagos) session().interaction().warn(a);
  return true;
}

void TCte::anular(platform::db::Transaction& tr, const char* status) {
  // The caller commits: these notices are shown while its transaction is still open.
  for (const std::string& a : anularEm(tr, status)) session().interaction().warn(a);
}

std::vector<std::string> TCte::anularEm(platform::db::Transaction& tr, const char* status) {
  TCmdSQLList sql;
  std::vector<AutpagtoRecalculado> autpagtos;
  // The order matters: montarAnulacao reads the rows and collects the statements and recomputed
  // payables, Executar applies the statements, and only then are the payables in autpagtos
  // updated.
  montarAnulacao(sql, status, tr, autpagtos);
  sql.Executar(tr);
  return TctetransportadoraList::AtualizarAutpagtos(tr, autpagtos);
}

void TCte::montarAnulacao(TCmdSQLList& sql, const char* status, platform::db::Transaction& tr,
                          std::vector<AutpagtoRecalculado>& autpagtos) {
  // Read here so that the caller needs only the header loaded; the owner loop at the end also
  // works from these rows.
  ctetransportadora.Ler(cdcte, "cdcte");
  cteinfdocnfe.Ler(cdcte, "cdcte");
  cteinfdocoutro.Ler(cdcte, "cdcte");
  cteinfdocnota.Ler(cdcte, "cdcte");
  cteqtdcarga.Ler(cdcte, "cdcte");
  CTEVlPrestacao.Ler(cdcte, "cdcte");
  CTEInformacaoSeguro.Ler(cdcte, "cdcte");
  duplicata.Ler(cdcte, "cdcte");

  ctetransportadora.ExcluirAutpagto(sql, true);
  ctetransportadora.Excluir(sql, true);
  cteinfdocnfe.Excluir(sql, true);
  cteinfdocoutro.Excluir(sql, true);
  cteinfdocnota.Excluir(sql, true);
  cteqtdcarga.Excluir(sql, true);
  CTEVlPrestacao.Excluir(sql, true);
  CTEInformacaoSeguro.Excluir(sql, true);
  duplicata.Excluir(sql, true);

  // The row itself stays, emptied, and keeps its place in the series: cdserie, nucte, the parties,
  // key, XML and protocol are not touched. dtemissao is kept too, as RecalcularImpostos below
  // takes it. The members are cleared in memory as well, so even after a rollback the object must
  // be read again before further use.
  cdmunicipioemissao = cdtpcobranca = cdmunicipiotermino = cdmunicipioinicio = 0;
  cduftermino = cdufinicio = cdufemissao = 0;
  cdcteformaimpressao = cdcteformaemissao = cdcteformapagamento = 0;
  cdctetpservico = cdctemodal = cdctetpprevisaoentrega = cdctetpprevisaoentregah = cdctetpremetenteinformacao = 0;
  cdproduto = 0;
  cddestinatariodiferente = 0;
  cdveiculo = cdcondpagto = 0;
  nusticms.clear();
  dsobservacao.clear();
  dsobservacaofiscal.clear();
  nurntrc.clear();
  dsoutrascaracteristicas.clear();
  dtprevisaoi = dtprevisaoF = dtprevisaoentrega = core::Date();
  hrprevisaoI = hrprevisaof = hremissao = core::Time();
  vlservico = vlreceber = vlfrete = vlbaseoutra = vloutra = Currency();
  aloutra = 0;
  vlbaseicms = vlicms = Currency();
  alicms = alredicms = 0;
  vlcreditooutogardo = vlmercadoria = Currency();
  boindicadorlotacao = "N";
  nustdocumento = status;
  // Built after the assignments above, so that the update carries the cleared values and the new
  // status.
  const std::string texto = Update(true);
  sql.Adicionar(SqlCommand{texto, SQLUpdate(), AllParams()});

  // The owners' months without this CT-e's own rows, which the script deletes.
  std::set<std::int64_t> donos;
  // An owner with several freight rows is recomputed once, because insert reports false for a
  // repeated key: owners 7, 7 and 9 lead to two calls. cdcte is passed because the script has not
  // run yet and this CT-e's rows are still in the database.
  for (const auto& r : ctetransportadora.items)
    if (donos.insert(r->cdproprietario).second)
      TctetransportadoraList::RecalcularImpostos(sql, r->cdproprietario, dtemissao, cdcte, &tr, &autpagtos);
}

bool TCte::Cancelar() { return anular(stcte::cancelado); }
bool TCte::Denegar() { return anular(stcte::denegado); }
void TCte::Cancelar(platform::db::Transaction& tr) { anular(tr, stcte::cancelado); }
void TCte::Denegar(platform::db::Transaction& tr) { anular(tr, stcte::denegado); }

void registerCteRecords() {
  // Two records are registered directly and the rest through the function of their group, where a
  // new record class of that group belongs.
  registerRecord(TCte::Meta());
  registerRecord(TFretePedagio::Meta());
  registerCteDetalheRecords();
  registerTpcteRecords();
  registerCteTransportadoraRecords();
  registerTabirpfRecords();
  registerRotaRecords();
  registerVeiculoRecords();
  registerDispatchRecords();
}

}  // namespace orvane::transport
