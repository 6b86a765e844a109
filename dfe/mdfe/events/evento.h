#pragma once
// The events of an authorised MDF-e: the event model, the holder that writes the
// request eventoMDFe of its first event, names its file, reads events from INI text and
// from event documents, and the description texts of the event types.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "dfe/common/objectlist.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/mdfe/model/mdfe.h"
#include "platform/dfe/timezone.h"

namespace orvane::dfe::mdfe {

class EventoException : public EZAZiException {
 public:
  using EZAZiException::EZAZiException;
};

struct TInfDocCollectionItem {
  int cMunDescarga = 0;
  std::string xMunDescarga, chNFe;
};
using TInfDocCollection = TList<TInfDocCollectionItem>;

struct TInfViagens {
  int qtdViagens = 0, nroViagem = 0;
};

struct TDetEvento {
  std::string descEvento, nProt;
  DateTime dtEnc;
  int cUF = 0, cMun = 0;
  std::string xJust, xNome, CPF;
  int cMunCarrega = 0;
  std::string xMunCarrega;
  TInfDocCollection infDoc;
  TInfViagens infViagens;
  TinfPagCollection infPag;
  TIndicador indEncPorTerceiro = TIndicador::tiNao;
};

struct TInfEvento {
  std::string Id;
  int cOrgao = 0;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string CNPJCPF, chMDFe;
  DateTime dhEvento;
  TZAZiTipoEvento tpEvento = TZAZiTipoEvento::teNaoMapeado;
  int nSeqEvento = 0;
  std::string versaoEvento;
  TDetEvento detEvento;

  // The stored authority, or the state code at the head of the key when none is stored.
  int Orgao() const;
  // The descEvento text of the type; empty for a type without one.
  std::string DescEvento() const;
  // The six-digit code of the type.
  std::string TipoEvento() const;
  // The upper-case text of a type on the printed event.
  static std::string DescricaoTipoEvento(TZAZiTipoEvento tipo);
};

struct TRetInfEvento {
  std::string Id;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  int cOrgao = 0, cStat = 0;
  std::string xMotivo, chMDFe;
  TZAZiTipoEvento tpEvento = TZAZiTipoEvento::teNaoMapeado;
  std::string xEvento;
  int nSeqEvento = 0;
  std::string CNPJDest, emailDest;
  DateTime dhRegEvento;
  std::string nProt, XML, NomeArquivo;
};

struct TInfEventoCollectionItem {
  TInfEvento InfEvento;
  TSignature signature;
  TRetInfEvento RetInfEvento;
  std::string XML;
};
using TInfEventoCollection = TList<TInfEventoCollectionItem>;

class TEventoMDFe : public ZERUdOveRuzize {
 public:
  TEventoMDFe();

  std::int64_t idLote = 0;
  TInfEventoCollection Evento;
  std::string Versao = "3.00";
  ZERUdOveRuzizeOptions Opcoes;
  std::string XmlEnvio;
  // The UTC offsets of dhEvento.
  platform::dfe::TimeZoneConf TimeZone;

  // Writes the request of the first event into XmlEnvio; std::out_of_range without one.
  bool GerarXml();
  // The key of the first event followed by the suffix of the request type.
  std::string ObterNomeArquivo(TZAZiTipoEvento tipo) const;
  // Replaces the events by those of INI text.
  bool LerFromIni(const std::string& iniText);
  bool LerFromIniArquivo(const std::filesystem::path& file);
  // Adds the event of an event document (eventoMDFe, procEventoMDFe) when it is read
  // whole; false and nothing added otherwise.
  bool LerXMLFromString(const std::string& xml);
  bool LerXML(const std::filesystem::path& file);
};

}  // namespace orvane::dfe::mdfe
