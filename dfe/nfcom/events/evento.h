#pragma once
// The events of an NFCom (cancellation, payment link and its cancellation): the event
// model, the holder that writes the request eventoNFCom of its first event and reads
// events from INI text or files and from event documents; the reader of the authority's
// answer (retEventoNFCom, procEventoNFCom); the situation query consSitNFCom and the
// reader of its answer.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "dfe/common/objectlist.h"
#include "dfe/common/procdfe.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfcom/model/nfcom.h"
#include "platform/dfe/timezone.h"

namespace orvane::dfe::nfcom {

class EventoException : public EZAZiException {
 public:
  using EZAZiException::EZAZiException;
};

struct Tpgto {
  std::string tpMeioPgto, CNPJReceb, CNPJBasePSP;
  int nPag = 0;
  std::string idTransacao;
};

struct TDetEvento {
  std::string versao, descEvento, nProt, xJust, idPedidoCancelado;
  Tpgto pgto;
  std::string nProtVincPgto;
};

struct TInfEvento {
  std::string id;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string CNPJ;
  int cOrgao = 0;
  std::string chNFCom;
  DateTime dhEvento;
  TZAZiTipoEvento tpEvento = TZAZiTipoEvento::teNaoMapeado;
  int nSeqEvento = 0;
  TDetEvento detEvento;

  // The stored authority, or the state code at the head of the key when none is stored.
  int Orgao() const;
  // The descEvento text of the type; empty for a type without one.
  std::string DescEvento() const;
  // The six-digit code of the type.
  std::string TipoEvento() const;
  static std::string DescricaoTipoEvento(TZAZiTipoEvento tipo);
};

struct TRetInfEvento {
  std::string Id, NomeArquivo;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  int cOrgao = 0, cStat = 0;
  std::string xMotivo, chNFCom;
  TZAZiTipoEvento tpEvento = TZAZiTipoEvento::teNaoMapeado;
  std::string xEvento;
  int nSeqEvento = 0;
  std::string CNPJDest, emailDest;
  int cOrgaoAutor = 0;
  DateTime dhRegEvento;
  std::string nProt, XML;
};

struct TInfEventoCollectionItem {
  TInfEvento InfEvento;
  TSignature signature;
  TRetInfEvento RetInfEvento;
  std::string XML;
};
using TInfEventoCollection = TList<TInfEventoCollectionItem>;

struct TRetInfEventoCollectionItem {
  TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = TList<TRetInfEventoCollectionItem>;

// The answer to an event, or a processed event file. LerXml is false when the text
// cannot be parsed or a value cannot be converted; values read before stay.
class TRetEventoNFCom {
 public:
  std::string versao;
  TInfEvento infEvento;
  TRetInfEvento retInfEvento;
  TRetInfEventoCollection retEvento;
  TSignature signature;
  std::int64_t idLote = 0;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  int cOrgao = 0, cStat = 0;
  std::string xMotivo, XML, XmlRetorno;
  // Why LerXml refused the answer, and where.
  std::string erro;

  bool LerXml();
};

class TEventoNFCom : public ZERUdOveRuzize {
 public:
  TEventoNFCom();
  std::int64_t idLote = 0;
  TInfEventoCollection Evento;
  std::string Versao = "1.00";
  ZERUdOveRuzizeOptions Opcoes;
  std::string XmlEnvio;
  // The UTC offsets of dhEvento.
  platform::dfe::TimeZoneConf TimeZone;

  // Writes the request of the first event into XmlEnvio (no line breaks);
  // std::out_of_range without one.
  bool GerarXml();
  // idLote followed by "-can-eve.xml" for a cancellation; raises for any other type.
  std::string ObterNomeArquivo(TZAZiTipoEvento tipo) const;
  // Replaces the events by those of INI text (sections EVENTO001, EVENTO002, ... up to
  // the first without chNFCom). A text is never taken as a file name. A section that
  // does not read is raised with its place and leaves the events as they were.
  bool LerFromIni(const std::string& iniText);
  bool LerFromIniArquivo(const std::filesystem::path& file);
  // Appends the event of an event document whatever the outcome; the result is that of
  // the answer reader.
  bool LerXMLFromString(const std::string& xml);
  bool LerXML(const std::filesystem::path& file);
};

class TConsSitNFCom {
 public:
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string chNFCom;
  std::string Versao = "1.00";
  // The query without declaration and line breaks.
  std::string GerarXML() const;
  std::string ObterNomeArquivo() const;
};

struct TRetEventoNFComCollectionItem {
  TRetEventoNFCom RetEventoNFCom;
};
using TRetEventoNFComCollection = TList<TRetEventoNFComCollectionItem>;

class TRetConsSitNFCom {
 public:
  TRetConsSitNFCom();
  std::string versao;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  DateTime dhRecbto;
  std::string chNFCom;
  TProcDFe protNFCom;
  TRetEventoNFComCollection procEventoNFCom;
  std::string nRec, XMLprotNFCom, XmlRetorno;
  // Why LerXml refused the answer, and where.
  std::string erro;

  // False for a text that cannot be parsed or a value that cannot be converted.
  bool LerXml();
};

}  // namespace orvane::dfe::nfcom
