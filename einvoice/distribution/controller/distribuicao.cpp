/*
 * Queries the DF-e distribution service for the session's company, stores what it sends and serves
 * the stored documents for listing, manifestation, export, import and printing. ConsultarDFe keeps
 * the waiting time between queries and starts one; Processar asks from the cursor in
 * empresa.nunsu, checks the answer, stores the packets and moves the cursor in one transaction.
 * The tables are the shared state: chavedfe holds one row per access key, distribuicaodfe one row
 * per stored packet, and empresa the cursor and the time of the next query. The manager's methods
 * read these tables again at each call and keep nothing in memory. CT-e work and the import of an
 * entry go through function slots that other modules fill.
 */
#include "einvoice/distribution/controller/distribuicao.h"

#include <fstream>

#include "session/rotina/datahora.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/common/distdfe.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/webservices/webservices.h"
#include "einvoice/distribution/orm/chavedfe.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/checks.h"

namespace orvane::einvoice {

namespace nfe {
using namespace ::orvane::dfe;
using namespace ::orvane::dfe::nfe;
}  // namespace nfe
namespace db = platform::db;
using persistence::session;

namespace {

// An NSU as a number: leading zeros ignored, all zeros (or nothing) is 0.
std::int64_t numeroNSU(const std::string& nsu) {
  // Fifteen digits fit easily in 64 bits, so an NSU that passed ehNSU converts exactly:
  // "000000000001234" gives 1234. The fallback to 0 is for longer digit runs from values that were
  // not checked.
  const std::string d = platform::dfe::onlyDigits(nsu);
  if (d.empty()) return 0;
  try {
    return core::parseInt64(d);
  } catch (const std::exception&) {
    return 0;
  }
}

// An NSU as the layout writes it: digits only, at most fifteen of them.
bool ehNSU(const std::string& nsu) {
  if (nsu.empty() || nsu.size() > 15) return false;
  for (char c : nsu)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

// An answer whose NSU cursor or a packet's NSU is no NSU is refused whole,
// before anything of it is stored: the cursor would otherwise move to a
// number the service never gave.
void TControllerFaturamentoNFEDistribuicao::ConferirNSUs(const dfe::TRetDistDFeInt& r) {
  // The lambda throws, so the check ends at the first bad value and its message names that one
  // only.
  auto recusar = [](const std::string& onde, const std::string& valor) {
    throw core::ValidationError("Resposta da distribuição DF-e recusada: " + onde + " \"" + valor +
                                "\" não é um NSU (até 15 dígitos). Nada foi gravado.");
  };
  if (!ehNSU(r.ultNSU)) recusar("ultNSU", r.ultNSU);
  if (!ehNSU(r.maxNSU)) recusar("maxNSU", r.maxNSU);
  std::size_t i = 0;
  for (const auto& item : r.docZip) {
    // Counted from 1, so the message gives the packet's place in the answer as a person would
    // count it.
    ++i;
    if (!ehNSU(item.NSU)) recusar("o NSU do documento " + std::to_string(i) + " (docZip)", item.NSU);
  }
}

namespace {

// A numeric field cut out of an access key, with `inicio` counted from 0. In a 44-digit key the
// series is at 22 (3 digits) and the document number at 25 (9 digits), so "001" gives 1; nine
// digits still fit in 32 bits. A key too short for the field, or a part that is no number, gives 0
// instead of stopping the storing.
std::int32_t parteDaChave(const std::string& chave, std::size_t inicio, std::size_t tamanho) {
  if (chave.size() < inicio + tamanho) return 0;
  try {
    return static_cast<std::int32_t>(core::parseInt64(chave.substr(inicio, tamanho)));
  } catch (const std::exception&) {
    return 0;
  }
}

// Null, an empty date and a value of another type all become empty text, so a company that was
// never queried shows blanks.
std::string dataHoraTexto(const core::Value& v) {
  if (const auto* d = std::get_if<core::DateTime>(&v))
    return d->isEmpty() ? std::string() : app::TXDataHora::FormatDateTime("mm/dd/yyyy hh:nn:ss", *d);
  return {};
}

// Integer columns are accepted as text too, because the NSU columns are read both ways:
// LerCabecalho shows them through here and lerEmpresaDist counts with them through inteiroDist.
// Null gives empty text.
std::string textoDist(const core::Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return core::formatInt(*i);
  if (const auto* i = std::get_if<std::int32_t>(&v)) return core::formatInt(*i);
  return {};
}

// Takes either integer width, since the type held depends on the column or aggregate read. Null
// and other types give 0, which the callers use as "no row" or "no cursor yet".
std::int64_t inteiroDist(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}

// A count or a code read in the caller's transaction (0 when there is no row).
std::int64_t numeroEm(db::Transaction& tr, const std::string& sql, const db::Params& p) {
  return inteiroDist(tr.scalar(sql, p));
}

// What a query needs to know of the company. The defaults stand when the row is not found: a
// cursor of 0 makes Processar ask without an NSU.
struct EmpresaDist {
  std::int64_t nunsu = 0;
  int cduf = 0;
  std::string cnpj;
  bool cienciaAutomatica = false;
};

// The read-only transaction ends with this function, so none is held open while Processar waits
// for the service or for the user's answer.
EmpresaDist lerEmpresaDist() {
  EmpresaDist e;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select nunsu, cduf, nucnpj, bodfecienciaautomatico from empresa where cdempresa = :e");
  st.setAll({{"e", session().cdempresa()}});
  st.execute();
  if (st.fetch()) {
    e.nunsu = inteiroDist(st.value(0));
    e.cduf = static_cast<int>(inteiroDist(st.value(1)));
    e.cnpj = platform::dfe::onlyDigits(textoDist(st.value(2)));
    e.cienciaAutomatica = textoDist(st.value(3)) == "S";
  }
  return e;
}

// Stores one packet in the caller's transaction; whether it made a new key
// (its code in `novaChave`). Packets without a key (events) and NSU already
// stored are skipped.
bool guardarPacote(db::Transaction& tr, const dfe::TdocZipCollectionItem& item, std::int32_t& novaChave,
                   std::int32_t cdtpchavedfe = 1) {
  // A packet not read whole is not stored as read: it is asked for again.
  if (!item.ErroLeitura.empty()) return false;
  const dfe::TresDFe& r = item.resDFe;
  const std::string chave = platform::dfe::onlyDigits(r.chDFe);
  if (chave.empty()) return false;
  // The company is part of every lookup and insert below: the same access key may be stored once
  // for each company.
  const std::int64_t empresa = session().cdempresa();
  const std::int64_t nsu = numeroNSU(item.NSU);
  // NF-e and CT-e are numbered by NSU sequences of their own: a packet is the
  // same only within its own family.
  if (numeroEm(tr, "select count(*) from distribuicaodfe where cdempresa = :e and cdtpchavedfe = :f and nusu = :n",
               {{"e", empresa}, {"n", nsu}, {"f", std::int32_t{cdtpchavedfe == 1 ? 1 : 2}}}) > 0)
    return false;
  // Code 0 means that the key is not stored yet. A later packet of a known key skips the insert
  // into chavedfe and only adds its own row to distribuicaodfe.
  std::int32_t cdchave = static_cast<std::int32_t>(numeroEm(tr, "select cdchavedfe from chavedfe where cdempresa = :e and nuchavenfe = :k", {{"e", empresa}, {"k", chave}}));
  const bool nova = cdchave == 0;
  if (nova) {
    cdchave = persistence::TGerar::GerarCodigo(tr, "chavedfe");
    // The supplier is looked up by the formatted CNPJ, while the key's own row below keeps the
    // number as the packet gave it. When several suppliers share the CNPJ, the lowest code is
    // taken; when none has it, the column stays null.
    const std::string cnpjFormatado = app::TXStr::formatarCNPJ(r.CNPJCPF);
    const std::int64_t fornecedor = numeroEm(tr, "select first 1 cdfornecedor from fornecedor where cdempresa = :e and nucnpj = :c order by cdfornecedor",
        {{"e", empresa}, {"c", cnpjFormatado}});
    // A purchase entry may already exist with this key before the packet arrives. Then the new key
    // is born as posted (bolancado 'S') and linked to that entry; otherwise it gets 'N' and a null
    // entry.
    const std::int64_t entrada = numeroEm(tr, "select first 1 cdentrada from entrada where cdempresa = :e and nuchavenfe = :k order by cdentrada",
        {{"e", empresa}, {"k", chave}});
    const std::int32_t status = r.cSitDFe == dfe::TSituacaoDFe::snCancelado  ? kChaveCancelada
                                : r.cSitDFe == dfe::TSituacaoDFe::snDenegado ? kChaveDenegada
                                                                              : kChaveRecebida;
    tr.execute("insert into chavedfe (cdempresa, cdchavedfe, nuchavenfe, cdtpchavedfe, cdstchavedfe, bolancado, "
               "cdentrada, cdfornecedor, nucnpj, nuinscest, nmemitente, dtemissao, hremissao, vltotal, nuserie, "
               "nudocumento, cdusuarioi, cdcomputadori, tsinclusao) values (:e, :c, :k, :tp, :s, :l, :en, :f, :cnpj, "
               ":ie, :nm, :d, :h, :v, :serie, :num, :u, :w, current_timestamp)",
               {{"e", empresa},
                {"c", cdchave},
                {"k", chave},
                {"tp", cdtpchavedfe},
                {"s", status},
                {"l", std::string(entrada != 0 ? "S" : "N")},
                {"en", entrada != 0 ? core::Value(static_cast<std::int32_t>(entrada)) : core::Value()},
                {"f", fornecedor != 0 ? core::Value(fornecedor) : core::Value()},
                {"cnpj", r.CNPJCPF},
                {"ie", r.IE},
                {"nm", r.xNome},
                {"d", r.dhEmi.isEmpty() ? core::Value() : core::Value(core::Date(r.dhEmi))},
                {"h", r.dhEmi.isEmpty() ? core::Value() : core::Value(core::Time(r.dhEmi))},
                {"v", r.vNF},
                {"serie", parteDaChave(chave, 22, 3)},
                {"num", parteDaChave(chave, 25, 9)},
                {"u", session().cdusuario()},
                {"w", session().cdcomputador()}});
  }
  const std::string tipo = r.tpNF == dfe::TTipoNFe::tnSaida ? "tnSaida" : "tnEntrada";
  const std::string situacao = r.cSitDFe == dfe::TSituacaoDFe::snCancelado  ? "snCancelado"
                               : r.cSitDFe == dfe::TSituacaoDFe::snDenegado ? "snDenegado"
                                                                             : "snAutorizado";
  // The packet's XML is kept whole in dsxml, which Exportar and Importar read later. A key gathers
  // one row per packet, and SqlLista tells open keys from available ones by the number of these
  // rows.
  tr.execute("insert into distribuicaodfe (cdempresa, cddistribuicaodfe, cdchavedfe, nusu, nutiponfe, dsimpresso, "
             "dtrecebimento, nuchavenfe, dsxml, cdusuarioi, cdcomputadori, tsinclusao) values (:e, :c, :k, :n, :t, "
             ":s, :r, :ch, :x, :u, :w, current_timestamp)",
             {{"e", empresa},
              {"c", persistence::TGerar::GerarCodigo(tr, "distribuicaodfe")},
              {"k", cdchave},
              {"n", nsu},
              {"t", tipo},
              {"s", situacao},
              {"r", r.dhRecbto.isEmpty() ? core::Value() : core::Value(r.dhRecbto)},
              {"ch", chave},
              {"x", item.XML},
              {"u", session().cdusuario()},
              {"w", session().cdcomputador()}});
  // A cancelled or denied summary moves the key, also one that existed.
  if (situacao != "snAutorizado")
    tr.execute("update chavedfe set cdstchavedfe = :s where cdempresa = :e and cdchavedfe = :k",
               {{"s", situacao == "snCancelado" ? kChaveCancelada : kChaveDenegada}, {"e", empresa}, {"k", cdchave}});
  // `novaChave` is written only for a new key, so the caller must set it beforehand. A packet
  // added to an existing key returns false although it was stored: the result counts new keys, not
  // stored packets.
  if (nova) novaChave = cdchave;
  return nova;
}

}  // namespace

// Gives other controllers the same storing rules with the document family as a parameter. Nothing
// is final until the caller commits `tr`, so the cursor can be moved in the same transaction.
// `novaChave` keeps its value when no key is made.
bool TControllerFaturamentoNFEDistribuicao::GuardarPacote(db::Transaction& tr, const dfe::TdocZipCollectionItem& item,
                                                          std::int32_t cdtpchavedfe, std::int32_t& novaChave) {
  return guardarPacote(tr, item, novaChave, cdtpchavedfe);
}

// The cursor to store after an answer. It is the service's ultNSU, pulled back to just before the
// lowest packet that could not be read: with ultNSU 120 and packets 115 and 118 unreadable, it is
// 114, so the next query brings 115 again. `aviso` is cleared first and then lists those packets;
// it stays empty when all were read.
std::int64_t TControllerFaturamentoNFEDistribuicao::NSUAposResposta(const dfe::TRetDistDFeInt& r, std::string& aviso) {
  aviso.clear();
  std::int64_t ult = numeroNSU(r.ultNSU);
  std::string lista;
  for (const auto& item : r.docZip) {
    if (item.ErroLeitura.empty()) continue;
    const std::int64_t nsu = numeroNSU(item.NSU);
    // An unreadable packet with NSU 0 is still listed in the warning but does not move the cursor,
    // which would otherwise become -1.
    if (nsu > 0 && nsu - 1 < ult) ult = nsu - 1;
    lista += (lista.empty() ? "" : "\r") + std::string("NSU ") + item.NSU + ": " + item.ErroLeitura;
  }
  if (!lista.empty())
    aviso = "Documentos da distribuição que não puderam ser lidos e serão pedidos de novo na próxima consulta:\r" +
            lista;
  return ult;
}

// Runs one query and returns the number of new keys. It returns 0 as well when the connection
// failed and the user chose not to send again; other failures are raised as ValidationError. The
// company's row is read anew at each attempt, so a repeated query starts from the cursor stored at
// that moment.
int TControllerFaturamentoNFEDistribuicao::Processar(nfe::TZAZiNFe& componente) {
  core::Interaction& pessoa = session().interaction();
  const EmpresaDist e = lerEmpresaDist();
  nfe::TDistribuicaoDFe& ws = componente.WebServices().DistribuicaoDFe;
  try {
    // With a cursor, the service is asked for what follows that NSU; a cursor of 0 means that none
    // was stored, and the query goes without one.
    if (e.nunsu != 0) componente.DistribuicaoDFePorUltNSU(e.cduf, e.cnpj, core::formatInt(e.nunsu));
    else componente.DistribuicaoDFe(e.cduf, e.cnpj, "", "", "");
  } catch (const std::exception& erro) {
    const std::string texto = erro.what();
    // Only a connection failure offers another attempt. An error that came from the service would
    // likely repeat, so it goes on to the checks below.
    if (FalhaDeConexao(erro, ws.InternalErrorCode)) {
      if (pessoa.ask(core::MessageKind::Confirmation, texto + "\rEnviar novamente?", core::ButtonYes | core::ButtonNo,
                     "Envio") == core::ButtonYes)
        return Processar(componente);
      return 0;
    }
    // The service's refusal for querying too often is known only by its text. The next query is
    // then put one hour after tsdfe, the start time that ConsultarDFe wrote, and this is committed
    // before the error is raised: the throw below would otherwise lose it.
    if (texto.find("1 hora") != std::string::npos) {
      db::Transaction tr(session().confire());
      tr.execute("update empresa set tsdfeproximaconsulta = dateadd(1 hour to tsdfe) where cdempresa = :e",
                 {{"e", session().cdempresa()}});
      tr.commit();
    }
    throw core::ValidationError(" =>  Ocorreu um Erro ao Consultar.\r" + texto);
  }
  dfe::TRetDistDFeInt& r = ws.retDistDFeInt();
  // Both codes are normal answers: 138 brought documents and 137 found none. With 137 the steps
  // below still run, so the cursor can move even when there is nothing to store.
  if (r.cStat != 137 && r.cStat != 138)
    throw core::ValidationError("Falha ao realizar a consulta.\rcStat: " + std::to_string(r.cStat) + "\rxMotivo: " +
                                r.xMotivo);
  // Must come before the transaction: numeroNSU turns unusable text into 0, and a 0 taken for a
  // cursor would send the next query back to the beginning.
  ConferirNSUs(r);
  // The packets, their keys and the company's NSU in one transaction, the NSU last:
  // a query that stops half way stores nothing and is asked again from the same NSU.
  std::vector<std::int32_t> novas;
  std::string ilegiveis;
  {
    db::Transaction tr(session().confire());
    for (const auto& item : r.docZip) {
      // Reset for each packet, because guardarPacote leaves it alone when it makes no key.
      std::int32_t nova = 0;
      if (guardarPacote(tr, item, nova)) novas.push_back(nova);
    }
    const std::int64_t ult = NSUAposResposta(r, ilegiveis), max = numeroNSU(r.maxNSU);
    // When both numbers are 0 the answer carries no position, and the stored cursor is kept. A
    // cursor of 0 with a maximum above 0 is written: that is the case when packet 1 itself was
    // unreadable.
    if (ult != 0 || max != 0)
      tr.execute("update empresa set nunsu = :u, numaxnsu = :m where cdempresa = :e",
                 {{"u", ult}, {"m", max}, {"e", session().cdempresa()}});
    tr.commit();
  }
  // Shown after the commit, so that no transaction stays open while the message waits for the
  // user.
  if (!ilegiveis.empty()) pessoa.warn(ilegiveis);
  // The automatic acknowledgement runs after the commit, when the new keys are already stored, and
  // for those keys only. Each has its own try: a failure is shown and the next key still gets its
  // turn, and the stored packets are not undone.
  if (e.cienciaAutomatica)
    for (std::int32_t k : novas) {
      try {
        TControllerFaturamentoNFE::Ciencia(k);
      } catch (const std::exception& erro) {
        pessoa.error(persistence::MensagemErro(erro));
      }
    }
  if (r.cStat == 138)
    pessoa.inform("Foram encontradas " + std::to_string(novas.size()) + " notas.");
  return static_cast<int>(novas.size());
}

// ---------------------------------------------------------------- the manager's rules

void TControllerManagerDistribuicaoDFE::ConsultarDFe() {
  const std::int64_t empresa = session().cdempresa();
  std::string semRegra;
  core::Value hora, proxima;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select bodistribuicaodfencheckhora, hrconsultadfe, tsdfeproximaconsulta from empresa where "
                         "cdempresa = :e");
    st.setAll({{"e", empresa}});
    st.execute();
    if (st.fetch()) {
      semRegra = textoDist(st.value(0));
      hora = st.value(1);
      proxima = st.value(2);
    }
  }
  // The server's clock, not the workstation's, so that all stations of a company measure the same
  // wait.
  const core::DateTime agora = session().serverTimestamp();
  // A null column holds neither type, so these pointers are null and the field counts as not set;
  // an hour of 00:00 counts as not set too.
  const auto* h = std::get_if<core::Time>(&hora);
  const auto* p = std::get_if<core::DateTime>(&proxima);
  const bool horaDefinida = h && h->msOfDay() != 0;
  const bool proximaDefinida = p && !p->isEmpty();
  if (semRegra != "S" && (horaDefinida || proximaDefinida) && proximaDefinida && agora < *p)
    throw core::ValidationError("Aguarde até a hora da liberação da próxima consulta " +
                                app::TXDataHora::FormatDateTime("mm/dd/yyyy hh:nn:ss", *p) + ".");
  {
    db::Transaction tr(session().confire());
    // The times are committed before the query starts, so a query that fails also uses up the
    // interval. Without an interval the next time is now, which holds nobody back. Processar may
    // later push it forward, counting from the tsdfe written here.
    tr.execute("update empresa set tsdfe = :a, tsdfeproximaconsulta = :p where cdempresa = :e",
               {{"a", agora}, {"p", agora.addMs(horaDefinida ? h->msOfDay() : 0)}, {"e", empresa}});
    tr.commit();
  }
  TControllerFaturamentoNFE::DistribuicaoDFE();
  // The CT-e query runs only when a module has filled the slot, and only after the NF-e query
  // ended without an exception.
  if (consultaCTe()) consultaCTe()();
}

// The slot is built at the first call, so a module can fill it during its own static
// initialisation, whatever the order. The function returns true when it dealt with the event;
// false or an empty slot makes Manifestar tell the user that nothing was sent.
std::function<bool(TRecordManifestarDFE&)>& TControllerManagerDistribuicaoDFE::manifestacaoCTe() {
  static std::function<bool(TRecordManifestarDFE&)> f;
  return f;
}

std::function<void()>& TControllerManagerDistribuicaoDFE::consultaCTe() {
  static std::function<void()> f;
  return f;
}

// Builds the list's query for one filter. `condicaoMes` is put into the SQL as it stands, so it
// must be a whole condition that starts with "and" and ends with a blank, as MesCondicao makes it:
// with the filter sdtodas nothing else separates it from GROUP BY.
std::string TControllerManagerDistribuicaoDFE::SqlLista(TSTDFE filtro, const std::string& condicaoMes) {
  // Open and available keys share this condition: not posted, and in none of the states 2, 4 and
  // 6, which have filters of their own. What divides the two is the packet count in HAVING.
  static const char* const kAberto =
      "AND bolancado<>'S' and chavedfe.cdstchavedfe<>2 and chavedfe.cdstchavedfe<>4 and chavedfe.cdstchavedfe<>6 ";
  std::string where, having;
  switch (filtro) {
    case TSTDFE::sdaberto: where = kAberto; having = "having COUNT(*)=1"; break;
    case TSTDFE::sdlancado: where = "AND bolancado='S' "; break;
    case TSTDFE::sdcancelada: where = "AND chavedfe.cdstchavedfe=2 "; break;
    case TSTDFE::sddisponivel: where = kAberto; having = "having COUNT(*)=2"; break;
    case TSTDFE::sddesconhecimento: where = "AND chavedfe.cdstchavedfe=4 "; break;
    case TSTDFE::sdoperacaonaorealizada: where = "AND chavedfe.cdstchavedfe=6 "; break;
    case TSTDFE::sdtodas: break;
  }
  // The join repeats a key once per packet, and the grouping folds it back to one row with the
  // count in QTREGISTRO. A key without packets still counts 1, because the left join keeps its
  // row. A column added to the SELECT must be added to the GROUP BY as well.
  return "SELECT CHAVEDFE.CDEMPRESA,CHAVEDFE.CDTPCHAVEDFE,TPCHAVEDFE.NMTPCHAVEDFE,STCHAVEDFE.NMSTCHAVEDFE,"
         "CHAVEDFE.DTEMISSAO,CHAVEDFE.NUSERIE,CHAVEDFE.BOLANCADO,CHAVEDFE.NUDOCUMENTO,CHAVEDFE.HREMISSAO,"
         "CHAVEDFE.VLTOTAL,CHAVEDFE.NUCHAVENFE,CHAVEDFE.CDFORNECEDOR,CHAVEDFE.NMEMITENTE,chavedfe.cdchavedfe,"
         "chavedfe.cdentrada,COUNT(*) QTREGISTRO FROM CHAVEDFE LEFT JOIN STCHAVEDFE ON "
         "STCHAVEDFE.CDSTCHAVEDFE=CHAVEDFE.CDSTCHAVEDFE LEFT JOIN TPCHAVEDFE ON "
         "TPCHAVEDFE.CDTPCHAVEDFE=CHAVEDFE.CDTPCHAVEDFE LEFT JOIN distribuicaodfe ON "
         "distribuicaodfe.CDEMPRESA=CHAVEDFE.CDEMPRESA AND distribuicaodfe.CDCHAVEDFE=CHAVEDFE.CDCHAVEDFE "
         "WHERE CHAVEDFE.CDEMPRESA=" +
         core::formatInt(session().cdempresa()) + " " + condicaoMes + where +
         "GROUP BY CHAVEDFE.CDEMPRESA,CHAVEDFE.CDTPCHAVEDFE,TPCHAVEDFE.NMTPCHAVEDFE,STCHAVEDFE.NMSTCHAVEDFE,"
         "CHAVEDFE.DTEMISSAO,CHAVEDFE.NUSERIE,CHAVEDFE.BOLANCADO,CHAVEDFE.NUDOCUMENTO,CHAVEDFE.HREMISSAO,"
         "CHAVEDFE.VLTOTAL,CHAVEDFE.NUCHAVENFE,CHAVEDFE.CDFORNECEDOR,CHAVEDFE.NMEMITENTE,chavedfe.cdchavedfe,"
         "chavedfe.cdentrada " +
         having + " ORDER BY CHAVEDFE.DTEMISSAO DESC";
}

std::string TControllerManagerDistribuicaoDFE::MesCondicao(const MesDFe& m) {
  // The last day is the first of the next month minus one day, which settles month lengths and
  // leap years: February 2024 runs from 02/01/2024 to 02/29/2024. December takes January of the
  // next year, as there is no month 13. Both ends are included, and the dates are written month
  // first.
  const core::DateTime inicio = core::DateTime::fromCivil(m.ano, m.mes, 1);
  const core::DateTime fim = m.mes == 12 ? core::DateTime::fromCivil(m.ano + 1, 1, 1).addDays(-1)
                                         : core::DateTime::fromCivil(m.ano, m.mes + 1, 1).addDays(-1);
  return "and chavedfe.cdtpchavedfe=" + std::to_string(m.cdtpchavedfe == 1 ? 1 : 2) + " and chavedfe.dtemissao between " +
         core::quoteSql(app::TXDataHora::FormatDateTime("mm/dd/yyyy", inicio)) + " and " +
         core::quoteSql(app::TXDataHora::FormatDateTime("mm/dd/yyyy", fim)) + " ";
}

std::string TControllerManagerDistribuicaoDFE::Legenda(TSTDFE filtro) {
  switch (filtro) {
    case TSTDFE::sdaberto: return "Distribuição DFE - Aberto";
    case TSTDFE::sdlancado: return "Distribuição DFE - Lançado";
    case TSTDFE::sdcancelada: return "Distribuição DFE - Cancelado";
    case TSTDFE::sddisponivel: return "Distribuição DFE - Disponível";
    case TSTDFE::sddesconhecimento: return "Distribuição DFE - Desconhecimento";
    default: return "Distribuição DFE - ";
  }
}

// The months that have keys, by document family and then by date; each result can be passed to
// MesCondicao. Keys without an issue date belong to no month and are left out. A month missing
// from the table mes still appears, with an empty name.
std::vector<MesDFe> TControllerManagerDistribuicaoDFE::Meses() {
  std::vector<MesDFe> out;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "SELECT cdtpchavedfe, Extract(year from dtemissao) ano, Extract(month from dtemissao) nmes, "
                       "mes.nmmes FROM CHAVEDFE left join mes on mes.cdmes=Extract(month from dtemissao) where "
                       "chavedfe.cdempresa = :e and dtemissao is not null group by cdtpchavedfe, Extract(year from "
                       "dtemissao), Extract(month from dtemissao), mes.nmmes order by cdtpchavedfe, "
                       "Extract(year from dtemissao), Extract(month from dtemissao)");
  st.setAll({{"e", session().cdempresa()}});
  st.execute();
  while (st.fetch()) {
    MesDFe m;
    m.cdtpchavedfe = static_cast<std::int32_t>(inteiroDist(st.value(0)));
    m.ano = static_cast<int>(inteiroDist(st.value(1)));
    m.mes = static_cast<int>(inteiroDist(st.value(2)));
    m.nmmes = textoDist(st.value(3));
    out.push_back(std::move(m));
  }
  return out;
}

void TControllerManagerDistribuicaoDFE::Manifestar(std::int32_t tipo, std::int32_t cdchavedfe,
                                                   const std::string& justificativa) {
  // Event type 4 must carry a justification, and blanks alone do not count. The check comes first,
  // before the database is read or anything is sent.
  if (tipo == 4 && core::trimBlanks(justificativa).empty())
    throw core::ValidationError("Favor preencher a justificativa para continuar.");
  const std::int64_t tpchave = persistence::TGetSQL::getInt(
      "select cdtpchavedfe from chavedfe where cdempresa = :e and cdchavedfe = :k",
      {{"e", session().cdempresa()}, {"k", cdchavedfe}});
  TRecordManifestarDFE r;
  r.cdtpeventodistribuicaodfe = tipo;
  r.cdchavedfe = cdchavedfe;
  r.nulote = 1;
  r.dsjustificativa = justificativa;
  // The family stored with the key picks the road: 1 goes to the NF-e event below, any other value
  // to the CT-e slot, with the same record.
  if (tpchave != 1) {
    // The recipient's manifestation is an NF-e event: for a CT-e nothing goes.
    if (!manifestacaoCTe() || !manifestacaoCTe()(r))
      session().interaction().inform("A manifestação do destinatário não se aplica ao CT-e: nenhum evento foi "
                                     "enviado.");
    return;
  }
  // A refusal and an answer not known are raised by the event's road.
  TControllerFaturamentoNFE::ManifestarDFE(r);
}

// The packet with the highest code stands for the key in Exportar, Importar and Imprimir. The
// first two take 0 as "this key has no packet".
std::int32_t TControllerManagerDistribuicaoDFE::UltimaDistribuicao(std::int32_t cdchavedfe) {
  return static_cast<std::int32_t>(persistence::TGetSQL::getInt(
      "select max(cddistribuicaodfe) from distribuicaodfe where cdempresa = :e and cdchavedfe = :k",
      {{"e", session().cdempresa()}, {"k", cdchavedfe}}));
}

int TControllerManagerDistribuicaoDFE::QuantidadeDistribuicoes(std::int32_t cdchavedfe) {
  return static_cast<int>(persistence::TGetSQL::getInt(
      "select count(*) from distribuicaodfe where cdempresa = :e and cdchavedfe = :k",
      {{"e", session().cdempresa()}, {"k", cdchavedfe}}));
}

// Writes the latest packet of each key as a file named by its access key, replacing a file of that
// name. Keys without a packet, or whose stored key has no digits, are passed over silently. When a
// file fails, those already written stay in the folder.
void TControllerManagerDistribuicaoDFE::Exportar(const std::filesystem::path& pasta,
                                                  const std::vector<std::int32_t>& chaves) {
  for (std::int32_t k : chaves) {
    const std::int32_t ultima = UltimaDistribuicao(k);
    if (ultima == 0) continue;
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select nuchavenfe, dsxml from distribuicaodfe where cdempresa = :e and cddistribuicaodfe = :d");
    st.setAll({{"e", session().cdempresa()}, {"d", ultima}});
    st.execute();
    if (!st.fetch()) continue;
    // Only the key's digits name the file: a name from an answer never makes a path.
    const std::string nome = platform::dfe::onlyDigits(textoDist(st.value(0)));
    if (nome.empty()) continue;
    const std::filesystem::path arquivo = pasta / (nome + ".xml");
    // Binary mode keeps the XML byte for byte as stored; text mode would change line ends on
    // Windows, and a signed document must not change.
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    out << textoDist(st.value(1));
    // Forces the buffered text out, so that a full disk shows in the stream's state before it is
    // tested.
    out.flush();
    // A file that could not be written ends the export with its name.
    if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + arquivo.string() + ".");
  }
  session().interaction().inform("Exportação concluída!");
}

// Filled by the module that creates purchase entries: it takes the XML, and Importar hands its
// result back unchanged.
std::function<std::int32_t(const std::string&)>& TControllerManagerDistribuicaoDFE::importarEntrada() {
  static std::function<std::int32_t(const std::string&)> f;
  return f;
}

// Returns 0 without calling anything when the key has no packet or no import function is
// registered.
std::int32_t TControllerManagerDistribuicaoDFE::Importar(std::int32_t cdchavedfe) {
  const std::int32_t ultima = UltimaDistribuicao(cdchavedfe);
  if (ultima == 0 || !importarEntrada()) return 0;
  const std::string xml = persistence::TGetSQL::getStr(
      "select dsxml from distribuicaodfe where cdempresa = :e and cddistribuicaodfe = :d",
      {{"e", session().cdempresa()}, {"d", ultima}});
  return importarEntrada()(xml);
}

void TControllerManagerDistribuicaoDFE::Imprimir(std::int32_t cdchavedfe) {
  TDfeZazi::ImprimirBanco("distribuicaodfe", UltimaDistribuicao(cdchavedfe));
}

// The cursors and query times as display text. NF-e and CT-e have a cursor and a maximum each;
// Processar moves only the NF-e pair. Null columns, or a company row not found, leave the fields
// empty, so an empty cursor differs from a stored "0".
TControllerManagerDistribuicaoDFE::Cabecalho TControllerManagerDistribuicaoDFE::LerCabecalho() {
  Cabecalho c;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select nunsu, numaxnsu, nunsucte, numaxnsucte, tsdfe, tsdfeproximaconsulta from empresa where "
                       "cdempresa = :e");
  st.setAll({{"e", session().cdempresa()}});
  st.execute();
  if (st.fetch()) {
    c.nunsu = textoDist(st.value(0));
    c.numaxnsu = textoDist(st.value(1));
    c.nunsucte = textoDist(st.value(2));
    c.numaxnsucte = textoDist(st.value(3));
    c.tsdfe = dataHoraTexto(st.value(4));
    c.tsdfeproximaconsulta = dataHoraTexto(st.value(5));
  }
  return c;
}

}  // namespace orvane::einvoice
