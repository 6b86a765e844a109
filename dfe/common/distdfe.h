#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "dfe/common/objectlist.h"

// The national distribution service's request (distDFeInt) and answer (retDistDFeInt):
// the documents and events in which a company is a party, each under its sequential
// number (NSU), as Base64 items of compressed XML. Shared by the document families,
// which adapt them by their element names and document type.
namespace orvane::dfe {

// Writes distDFeInt: the party as CNPJ (14 characters) or CPF, and one query: one NSU,
// else one access key, else the documents after the last NSU received.
class TDistDFeInt {
 public:
  TDistDFeInt(std::string versao, bool gerarcUFAutor, std::string tagChave, std::string tagConsChave,
              std::string tagGrupoMsg, std::string nameSpace);

  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taHomologacao;
  int cUFAutor = 0;
  std::string CNPJCPF;
  std::string ultNSU;
  std::string NSU;
  std::string Chave;

  // The request in one piece. NSU values keep their 15 digits: a number that is not
  // one of up to 15 digits is refused with EZAZiException.
  std::string GerarXML() const;
  // "yyyymmddhhnnss" of the given local time followed by "-con-dist-dfe.xml".
  static std::string ObterNomeArquivo(core::DateTime agora);

 private:
  std::string versao_, tagChave_, tagConsChave_, tagGrupoMsg_, nameSpace_;
  bool gerarcUFAutor_;
};

struct TresDFe {
  std::string chDFe, CNPJCPF, xNome, IE;
  core::DateTime dhEmi;
  TTipoNFe tpNF = TTipoNFe::tnEntrada;
  core::Currency vNF;
  std::string digVal;
  core::DateTime dhRecbto;
  std::string nProt;
  TSituacaoDFe cSitDFe = TSituacaoDFe::snAutorizado;
};

struct TresEvento {
  int cOrgao = 0;
  std::string CNPJCPF, chDFe;
  core::DateTime dhEvento;
  TZAZiTipoEvento tpEvento = TZAZiTipoEvento::teNaoMapeado;
  int nSeqEvento = 0;
  std::string xEvento;
  core::DateTime dhRecbto;
  std::string nProt;
};

struct TDetEventoCTe {
  std::string chCTe, modal;
  core::DateTime dhEmi;
  std::string nProt;
  core::DateTime dhRecbto;
};
struct TDetEventoEmit {
  std::string CNPJ, IE, xNome;
};
struct TitensAverbadosCollectionItem {
  core::DateTime dhEmbarque, dhAverbacao;
  std::string nDue, nItem, nItemDue;
  core::Currency qItem;
  std::string motAlteracao;
};

struct TprocEvento_DetEvento {
  std::string versao, descEvento, nProt, xJust, xCorrecao;
  int tpAutor = 0;
  std::string verAplic;
  TDetEventoCTe CTe;
  TDetEventoEmit emit;
  TZAZiObjectList<TitensAverbadosCollectionItem> itensAverbados;
};

struct TprocEvento_RetInfEvento {
  std::string Id;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  int cOrgao = 0;
  int cStat = 0;
  std::string xMotivo, chDFe;
  TZAZiTipoEvento tpEvento = TZAZiTipoEvento::teNaoMapeado;
  std::string xEvento;
  int nSeqEvento = 0;
  std::string CNPJDest, emailDest;
  int cOrgaoAutor = 0;
  core::DateTime dhRegEvento;
  std::string nProt;
};

struct TprocEvento {
  std::string Id;
  int cOrgao = 0;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string CNPJ, chDFe;
  core::DateTime dhEvento;
  TZAZiTipoEvento tpEvento = TZAZiTipoEvento::teNaoMapeado;
  int nSeqEvento = 0;
  std::string verEvento;
  TprocEvento_DetEvento detEvento;
  TprocEvento_RetInfEvento RetInfEvento;
};

struct TdocZipCollectionItem {
  std::string NSU;
  TSchemaDFe schema = TSchemaDFe::schresNFe;
  std::string InfZip;
  TresDFe resDFe;
  TresEvento resEvento;
  TprocEvento procEvento;
  // The unpacked document with an XML declaration; empty when it could not be read.
  std::string XML;
  // Folder and file name (empty when the item has no name).
  std::string NomeArq;
  // Why the item could not be read whole (it then keeps nothing of its document:
  // no summary, no event, no XML); empty for an item read whole.
  std::string ErroLeitura;
};

// Reads retDistDFeInt and unpacks every docZip item (gzip as the layout sends it; zlib
// data and the first entry of a zip archive are accepted as well; anything else is
// taken as it is). Truncated, oversized or hostile items never end the program: an
// item that cannot be unpacked or read whole (a field that does not fit its kind)
// keeps nothing of it and tells why in ErroLeitura. LerXml raises nothing.
class TRetDistDFeInt {
 public:
  explicit TRetDistDFeInt(std::string tpDFe);

  std::string versao;
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  core::DateTime dhResp;
  std::string ultNSU, maxNSU;
  TZAZiObjectList<TdocZipCollectionItem> docZip;
  std::string XML;
  std::string XmlRetorno;
  // Why the last LerXml stopped (empty when it read everything).
  std::string ErroLeitura;
  // The bytes the documents of one batch may unpack to, all together; an item beyond it
  // is not unpacked and tells why in its ErroLeitura.
  std::size_t LimiteLote = 64u << 20;
  // The folder of an item (empty: none); by default none, so NomeArq is the file name.
  std::function<std::filesystem::path(const TdocZipCollectionItem&)> PastaDoItem;

  // False for an empty text, a parse failure or a schema name outside the list (the
  // items before it stay).
  bool LerXml();
  // The file name of an item by its schema (empty for the schemas it does not name).
  // Keys are reduced to their digits (44 at most): a name from an answer is never a path.
  std::string GerarNomeArquivo(const TdocZipCollectionItem& item) const;
  // Reads an unpacked document into the item (a document root this reader does not
  // know leaves XML empty).
  void LerDocumentoDecodificado(const std::string& texto, TdocZipCollectionItem& item) const;
  // The data of a docZip text: Base64-decoded and unpacked. Raises EZAZiException when
  // the Base64 is broken, the compressed data is cut short or would grow beyond
  // `limite` bytes (0: 16 MiB).
  static std::string Descompactar(const std::string& base64, std::size_t limite = 0);

 private:
  std::string tpDFe_;
};

}  // namespace orvane::dfe
