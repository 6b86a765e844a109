#pragma once
#include <string>

#include "core/datetime.h"
#include "dfe/common/conversions.h"

namespace orvane::dfe::nfe {

class TZAZiNFe;
class NotaFiscal;
class TNotasFiscais;

// What an answer of the authority says of one document: its protocol.
struct ProtocoloNFe {
  TZAZiTipoAmbiente tpAmb = TZAZiTipoAmbiente::taProducao;
  std::string verAplic;
  std::string chNFe;
  core::DateTime dhRecbto;
  std::string nProt;
  std::string digVal;
  int cStat = 0;
  std::string xMotivo;
  int cMsg = 0;
  std::string xMsg;
  std::string xml;  // the protNFe element as a text of its own
};

// The first invoice of the collection whose key is the digits of `chave`; null when none.
NotaFiscal* NotaDaChave(TNotasFiscais& notas, const std::string& chave);
// With Geral.ValidarDigest on, raises "DigestValue do documento <key> não confere." when
// the protocol's digest (when it has one) is not the one the invoice was signed with.
void ConferirDigest(const TZAZiNFe& nfe, const NotaFiscal& nota, const std::string& digVal);
// The invoice's protocol group takes the protocol's fields and text.
void CopiarProtocolo(NotaFiscal& nota, const ProtocoloNFe& p);
// The invoice's XMLOriginal becomes the nfeProc of its signed XML and the protocol text.
// Raises when they do not join. With `aspas` (the situation query's answer) every
// apostrophe of the protocol becomes a double quote; the sending and receipt answers'
// protocols are taken as received.
void GerarNFeProc(TZAZiNFe& nfe, NotaFiscal& nota, const std::string& protocolo, const std::string& versao,
                  bool aspas = false);
// Saves the processed invoice as the settings ask: Arquivos.Salvar, and, with
// SalvarApenasNFeProcessadas, only a processed one; the file it was loaded from is
// written over, and its standard file is written when it is not that one.
void SalvarNFeProcessada(TZAZiNFe& nfe, NotaFiscal& nota);

}  // namespace orvane::dfe::nfe
