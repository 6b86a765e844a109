/*
 * Maps the CIOT tables to record classes, loads an operation's rows and duplicates a whole
 * operation. Each Meta() ties members to column names, and the generic record code works from that
 * description when it reads, copies or inserts. The lists read the children by operation, or by
 * trip for the documents, in the order parent first and then children. Copiar uses all of this: it
 * loads the source, gives every copied row a new code, relinks the children and runs the collected
 * inserts together. registerCiotRecords puts the five descriptions in the shared registry.
 */
#include "transport/ciot/orm/ciotdoc.h"

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"

namespace orvane::transport {

using namespace persistence;

// The description is built on the first call and then shared; initialising a local static is
// thread-safe in C++. A column is a member pointer plus its name in the table, so a new field
// needs both the member and a line here. Columns common to all records, such as cdempresa, come
// from the parent description passed at the end.
const RecordMeta& TCiotNota::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCiotNota::cdciotnota, "cdciotnota", Pk));
    // The link to the trip. A document has no operation column, so whoever needs its operation has
    // to go through the trip.
    c.push_back(col(&TCiotNota::cdciotviagem, "cdciotviagem", FK));
    c.push_back(col(&TCiotNota::cdtpdocpamcard, "cdtpdocpamcard", FK));
    c.push_back(col(&TCiotNota::nunota, "nunota"));
    c.push_back(col(&TCiotNota::nuserie, "nuserie"));
    c.push_back(col(&TCiotNota::dtemissao, "dtemissao"));
    c.push_back(col(&TCiotNota::cdremetente, "cdremetente", FK));
    c.push_back(col(&TCiotNota::nuncmciot, "nuncmciot"));
    c.push_back(col(&TCiotNota::dsmercadoria, "dsmercadoria"));
    c.push_back(col(&TCiotNota::cdciotunidade, "cdciotunidade", FK));
    c.push_back(col(&TCiotNota::cdciottpcalculo, "cdciottpcalculo", FK));
    c.push_back(col(&TCiotNota::vltotal, "vltotal"));
    c.push_back(col(&TCiotNota::vlmercadoria, "vlmercadoria"));
    c.push_back(col(&TCiotNota::vlfrete, "vlfrete"));
    c.push_back(col(&TCiotNota::qtembarque, "qtembarque"));
    c.push_back(col(&TCiotNota::cdciottpperda, "cdciottpperda", FK));
    c.push_back(col(&TCiotNota::vlperda, "vlperda"));
    c.push_back(col(&TCiotNota::cdciottpdiferencafrete, "cdciottpdiferencafrete", FK));
    c.push_back(col(&TCiotNota::cdciotbasediferencafrete, "cdciotbasediferencafrete", FK));
    c.push_back(col(&TCiotNota::cdciottpdiferencafretetolera, "cdciottpdiferencafretetolera", FK));
    c.push_back(col(&TCiotNota::qtdiferencafretetolerante, "qtdiferencafretetolerante"));
    c.push_back(col(&TCiotNota::cdciottpmargemganho, "cdciottpmargemganho", FK));
    c.push_back(col(&TCiotNota::qtmargemganho, "qtmargemganho"));
    c.push_back(col(&TCiotNota::cdciottpmargemperda, "cdciottpmargemperda", FK));
    c.push_back(col(&TCiotNota::qtmargemperda, "qtmargemperda"));
    // The vector holds unique_ptrs and so can only be moved. The lambda is the factory through
    // which generic code can create an empty record without knowing its class.
    return RecordMeta("ciotnota", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TCiotNota>(); });
  }();
  return m;
}

// The trip's ciotnota list is a member but not a column, so reading or inserting a trip does not
// cover its documents: LerTudo loads them and Copiar inserts them one by one.
const RecordMeta& TCiotViagem::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCiotViagem::cdciotviagem, "cdciotviagem", Pk));
    c.push_back(col(&TCiotViagem::cdciotdoc, "cdciotdoc", FK));
    c.push_back(col(&TCiotViagem::cdtpciotviagem, "cdtpciotviagem", FK));
    c.push_back(col(&TCiotViagem::cdtppagtoviagem, "cdtppagtoviagem", FK));
    c.push_back(col(&TCiotViagem::cdmunicipioorigem, "cdmunicipioorigem", FK));
    c.push_back(col(&TCiotViagem::cdmunicipiodestino, "cdmunicipiodestino", FK));
    c.push_back(col(&TCiotViagem::nuceporigem, "nuceporigem"));
    c.push_back(col(&TCiotViagem::nucepdestino, "nucepdestino"));
    c.push_back(col(&TCiotViagem::qtdistancia, "qtdistancia"));
    c.push_back(col(&TCiotViagem::vloperacao, "vloperacao"));
    c.push_back(col(&TCiotViagem::vlviagem, "vlviagem"));
    c.push_back(col(&TCiotViagem::vladiantamento, "vladiantamento"));
    c.push_back(col(&TCiotViagem::vlquitacao, "vlquitacao"));
    c.push_back(col(&TCiotViagem::vlcombustivel, "vlcombustivel"));
    c.push_back(col(&TCiotViagem::vlpedagio, "vlpedagio"));
    c.push_back(col(&TCiotViagem::vlseguro, "vlseguro"));
    c.push_back(col(&TCiotViagem::vlcredito, "vlcredito"));
    c.push_back(col(&TCiotViagem::dsjustificativacredito, "dsjustificativacredito"));
    c.push_back(col(&TCiotViagem::vldebito, "vldebito"));
    c.push_back(col(&TCiotViagem::dsjustificativadebito, "dsjustificativadebito"));
    return RecordMeta("ciotviagem", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TCiotViagem>(); });
  }();
  return m;
}

const RecordMeta& TCiotPagto::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCiotPagto::cdciotpagto, "cdciotpagto", Pk));
    c.push_back(col(&TCiotPagto::cdciotdoc, "cdciotdoc", FK));
    c.push_back(col(&TCiotPagto::cdtppagtociot, "cdtppagtociot", FK));
    c.push_back(col(&TCiotPagto::cdtpcategoriaciot, "cdtpcategoriaciot", FK));
    c.push_back(col(&TCiotPagto::cdtpcontaciot, "cdtpcontaciot", FK));
    c.push_back(col(&TCiotPagto::cdbanco, "cdbanco", FK));
    c.push_back(col(&TCiotPagto::nuagencia, "nuagencia"));
    c.push_back(col(&TCiotPagto::nuconta, "nuconta"));
    c.push_back(col(&TCiotPagto::dtliberacao, "dtliberacao"));
    c.push_back(col(&TCiotPagto::vlpagto, "vlpagto"));
    c.push_back(col(&TCiotPagto::nudocumento, "nudocumento"));
    c.push_back(col(&TCiotPagto::dsinfadicional, "dsinfadicional"));
    // Kept as text, in the form in which it was entered; nucnpjSemCaracter gives the stripped
    // form.
    c.push_back(col(&TCiotPagto::nucnpj, "nucnpj"));
    return RecordMeta("ciotpagto", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TCiotPagto>(); });
  }();
  return m;
}

const RecordMeta& TCiotParcela::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCiotParcela::cdciotparcela, "cdciotparcela", Pk));
    c.push_back(col(&TCiotParcela::cdciotdoc, "cdciotdoc", FK));
    // This column and the next are mandatory as well as foreign codes. The members start at 0, so
    // code that creates an instalment outside the form has to set them; the form puts 1 in both.
    c.push_back(col(&TCiotParcela::cdtpefetivacaociot, "cdtpefetivacaociot", FK | AObrigatorio));
    c.push_back(col(&TCiotParcela::cdtpfavorecidociot, "cdtpfavorecidociot", FK | AObrigatorio));
    c.push_back(col(&TCiotParcela::cdstciotparcela, "cdstciotparcela", FK));
    c.push_back(col(&TCiotParcela::cdtpsubciot, "cdtpsubciot", FK));
    c.push_back(col(&TCiotParcela::dtemissao, "dtemissao"));
    c.push_back(col(&TCiotParcela::nucliente, "nucliente"));
    c.push_back(col(&TCiotParcela::vlparcela, "vlparcela"));
    return RecordMeta("ciotparcela", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TCiotParcela>(); });
  }();
  return m;
}

// The party codes are 64-bit, unlike most other codes here, and must not be narrowed when passed
// on. The trips, payments and instalments are lists beside the columns: selecting an operation
// does not fill them, and each has to be read with its own Ler or LerTudo.
const RecordMeta& TCiotDoc::Meta() {
  static const RecordMeta m = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCiotDoc::cdciotdoc, "cdciotdoc", Pk));
    c.push_back(col(&TCiotDoc::dtemissao, "dtemissao"));
    c.push_back(col(&TCiotDoc::dtinicioviagem, "dtinicioviagem"));
    c.push_back(col(&TCiotDoc::dtfimviagem, "dtfimviagem"));
    c.push_back(col(&TCiotDoc::cdveiculo, "cdveiculo", FK));
    c.push_back(col(&TCiotDoc::nuplaca, "nuplaca"));
    c.push_back(col(&TCiotDoc::cdtransportadora, "cdtransportadora", FK));
    c.push_back(col(&TCiotDoc::cdmotorista, "cdmotorista", FK));
    c.push_back(col(&TCiotDoc::cdproprietario, "cdproprietario", FK));
    c.push_back(col(&TCiotDoc::cdtomador, "cdtomador", FK));
    c.push_back(col(&TCiotDoc::cdconsignatario, "cdconsignatario", FK));
    c.push_back(col(&TCiotDoc::cddestinatario, "cddestinatario", FK));
    c.push_back(col(&TCiotDoc::cdsubcontratante, "cdsubcontratante", FK));
    c.push_back(col(&TCiotDoc::cdcontratante, "cdcontratante", FK));
    c.push_back(col(&TCiotDoc::cdstciotdoc, "cdstciotdoc", FK));
    c.push_back(col(&TCiotDoc::cdtpviagemciot, "cdtpviagemciot", FK));
    c.push_back(col(&TCiotDoc::cdtppagtociot, "cdtppagtociot", FK));
    c.push_back(col(&TCiotDoc::cdtpembalagemciot, "cdtpembalagemciot", FK));
    c.push_back(col(&TCiotDoc::cdtpentregadocumentacaociot, "cdtpentregadocumentacaociot", FK));
    c.push_back(col(&TCiotDoc::cdtpcargaciot, "cdtpcargaciot", FK));
    c.push_back(col(&TCiotDoc::bobloquearnaoequiparado, "bobloquearnaoequiparado"));
    c.push_back(col(&TCiotDoc::boaltodesempenho, "boaltodesempenho"));
    c.push_back(col(&TCiotDoc::bodestinacaocomercial, "bodestinacaocomercial"));
    c.push_back(col(&TCiotDoc::bofreteretorno, "bofreteretorno"));
    c.push_back(col(&TCiotDoc::cdncm, "cdncm", FK));
    c.push_back(col(&TCiotDoc::qtpesocarga, "qtpesocarga"));
    c.push_back(col(&TCiotDoc::vlirrf, "vlirrf"));
    c.push_back(col(&TCiotDoc::vlsestsenat, "vlsestsenat"));
    c.push_back(col(&TCiotDoc::vlinss, "vlinss"));
    c.push_back(col(&TCiotDoc::vlissqn, "vlissqn"));
    c.push_back(col(&TCiotDoc::vloutrosimpostos, "vloutrosimpostos"));
    c.push_back(col(&TCiotDoc::dsimpostos, "dsimpostos"));
    c.push_back(col(&TCiotDoc::qtsaque, "qtsaque"));
    c.push_back(col(&TCiotDoc::vlsaque, "vlsaque"));
    c.push_back(col(&TCiotDoc::qttransferencia, "qttransferencia"));
    c.push_back(col(&TCiotDoc::vltransferencia, "vltransferencia"));
    c.push_back(col(&TCiotDoc::vlfrete, "vlfrete"));
    c.push_back(col(&TCiotDoc::nuciotoperacaoprincipal, "nuciotoperacaoprincipal"));
    c.push_back(col(&TCiotDoc::dsobservacoesaotransportador, "dsobservacoesaotransportador"));
    c.push_back(col(&TCiotDoc::dsobservacoesaocredenciado, "dsobservacoesaocredenciado"));
    c.push_back(col(&TCiotDoc::nucepretorno, "nucepretorno"));
    c.push_back(col(&TCiotDoc::qtdistanciaretorno, "qtdistanciaretorno"));
    // Despite the "cd" prefix, this and cdprotocolo are text without the FK mark: they hold the
    // operator's answer, which is why Copiar empties them.
    c.push_back(col(&TCiotDoc::cdretorno, "cdretorno"));
    c.push_back(col(&TCiotDoc::cdprotocolo, "cdprotocolo"));
    // Both the manifest's code and its number are columns here, so the form can show the number
    // without a join.
    c.push_back(col(&TCiotDoc::cdmdfe, "cdmdfe", FK));
    c.push_back(col(&TCiotDoc::numdfe, "numdfe"));
    return RecordMeta("ciotdoc", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TCiotDoc>(); });
  }();
  return m;
}

// Returns a new string on each call and leaves the stored value as it is.
std::string TCiotPagto::nucnpjSemCaracter() const { return app::TXStr::removechar(nucnpj); }

// Reads the trips first and then the documents of each, one query per trip: three trips cost four
// reads. The result tells only how the reading of the trips went; the documents' results are not
// reported.
bool TciotviagemList::LerTudo(std::int64_t cdciotdoc) {
  const bool lido = Ler(cdciotdoc);
  for (auto& v : items) v->ciotnota.Ler(v->cdciotviagem);
  return lido;
}

// Written with its own SQL instead of LerMestre so that the order by code is certain. The company
// is part of the condition, as an operation's code is looked up within the session's company.
bool TciotpagtoList::Ler(std::int64_t cdciotdoc) {
  return LerSql("select * from ciotpagto where cdempresa=:e and cdciotdoc=:c order by cdciotpagto",
                {{"e", session().cdempresa()}, {"c", cdciotdoc}});
}

// Ordered by code as well, so that instalments copied by Copiar receive their new codes in the
// order of the old ones.
bool TciotparcelaList::Ler(std::int64_t cdciotdoc) {
  return LerSql("select * from ciotparcela where cdempresa=:e and cdciotdoc=:c order by cdciotparcela",
                {{"e", session().cdempresa()}, {"c", cdciotdoc}});
}

// Works from the stored rows, so changes not yet saved in a form are not part of the copy. The
// steps are: read the source, collect an insert for each new row with its new code, then run them
// all. An unknown code throws before any new code is generated.
std::int32_t TModelCiotDocCopiar::Copiar(std::int32_t value) {
  TCiotDoc origem;
  if (!origem.Select(value)) throw core::ValidationError("CIOT " + std::to_string(value) + " inexistente.");
  // Taken once, so the issue date and all inserts of this copy share the same moment.
  const core::DateTime agora = session().serverTimestamp();
  TCiotDoc d;
  // The whole copy comes first and the lines after it replace what the new operation must not
  // share with the source. Moving an assignment above this line would let the copy overwrite it.
  d.CopiarObjeto(origem);
  d.cdempresa = 0;
  d.cdciotdoc = TGerar::GerarCodigo("ciotdoc");
  d.cdstciotdoc = static_cast<std::int32_t>(XRegistro::Codigo_status_novo("ciotdoc"));
  d.dtemissao = core::Date(agora);
  // The trip keeps its place relative to the issue date.
  const std::int64_t dias = d.dtemissao.dateTime().dayNumber() - origem.dtemissao.dateTime().dayNumber();
  // With a source issued on 10 March for a trip from 12 to 15 March, a copy made on 20 March has
  // dias = 10 and travels from 22 to 25 March. An empty date stays empty instead of being shifted
  // into a false one.
  if (!origem.dtinicioviagem.isEmpty()) d.dtinicioviagem = core::Date(origem.dtinicioviagem.dateTime().addDays(dias));
  if (!origem.dtfimviagem.isEmpty()) d.dtfimviagem = core::Date(origem.dtfimviagem.dateTime().addDays(dias));
  d.cdretorno.clear();
  d.cdprotocolo.clear();
  TCmdSQLList sql;
  // The operation's insert is added before those of its children, and each trip before its
  // documents, so a row never precedes the one it refers to.
  sql.Adicionar(ComandoInsercao(d, agora));
  origem.ciotviagem.LerTudo(value);
  for (const auto& v : origem.ciotviagem) {
    TCiotViagem nv;
    nv.CopiarObjeto(*v);
    nv.cdempresa = 0;
    nv.cdciotdoc = d.cdciotdoc;
    // The new code is needed at once: the documents below are attached to it. Source trip 7 copied
    // as 40 leads to documents whose cdciotviagem is 40.
    nv.cdciotviagem = TGerar::GerarCodigo("ciotviagem");
    sql.Adicionar(ComandoInsercao(nv, agora));
    // Read from the source trip v, whose list LerTudo filled; nv serves only to build the trip's
    // own insert.
    for (const auto& n : v->ciotnota) {
      TCiotNota nn;
      nn.CopiarObjeto(*n);
      nn.cdempresa = 0;
      nn.cdciotviagem = nv.cdciotviagem;
      // Without a new code the insert would repeat the primary key of the source document.
      nn.cdciotnota = TGerar::GerarCodigo("ciotnota");
      sql.Adicionar(ComandoInsercao(nn, agora));
    }
  }
  // Payments, like the instalments further down, hang directly on the operation, so one level of
  // relinking is enough: new code, new operation, other columns as in the source.
  origem.ciotpagto.Ler(value);
  for (const auto& p : origem.ciotpagto) {
    TCiotPagto np;
    np.CopiarObjeto(*p);
    np.cdempresa = 0;
    np.cdciotdoc = d.cdciotdoc;
    np.cdciotpagto = TGerar::GerarCodigo("ciotpagto");
    sql.Adicionar(ComandoInsercao(np, agora));
  }
  origem.ciotparcela.Ler(value);
  for (const auto& p : origem.ciotparcela) {
    TCiotParcela np;
    np.CopiarObjeto(*p);
    np.cdempresa = 0;
    np.cdciotdoc = d.cdciotdoc;
    np.cdciotparcela = TGerar::GerarCodigo("ciotparcela");
    sql.Adicionar(ComandoInsercao(np, agora));
  }
  // The collected inserts run here as one script. An exception raised earlier, for instance while
  // a child list is being read, leaves none of them executed.
  sql.ExecutaScript(false, true);
  // The notice about the table comes after the script, so whoever reads again because of it finds
  // the new operation.
  avisarTabela("ciotdoc");
  return d.cdciotdoc;
}

// Asking for each Meta() also builds it if this is its first use. A further CIOT record class
// needs its own line here to be found through the registry.
void registerCiotRecords() {
  registerRecord(TCiotDoc::Meta());
  registerRecord(TCiotViagem::Meta());
  registerRecord(TCiotNota::Meta());
  registerRecord(TCiotPagto::Meta());
  registerRecord(TCiotParcela::Meta());
}

}  // namespace orvane::transport
