#pragma once
// The documents the distribution service hands the company, and the rules of
// the manager screen "Distribuição DFE": one query after the company's last
// NSU (none the first time) that stores every new packet with its key in one
// transaction, the NSU last; the waiting rule between queries; the list of
// keys by status and month; the manifestation events; the XML export and the
// DANFE of a received document.
#include <cstdint>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::dfe::nfe {
class TZAZiNFe;
}
namespace orvane::dfe {
struct TdocZipCollectionItem;
class TRetDistDFeInt;
}
namespace orvane::platform::db {
class Transaction;
}

namespace orvane::einvoice {

struct TRecordManifestarDFE;

class TControllerFaturamentoNFEDistribuicao {
 public:
  // One query with the company's configured component. "Foram encontradas <n>
  // notas." after 138 (n the keys it created); nothing after 137; any other
  // answer is an error. A connection failure offers to ask again (confirming
  // itself). A "1 hora" refusal moves the next allowed query to one hour after
  // the last. The count of new keys.
  static int Processar(dfe::nfe::TZAZiNFe& componente);
  // One packet stored in the caller's transaction with its key row of the
  // document type (1 NF-e, 2 CT-e): packets without a key and NSU already stored
  // are skipped, a cancelled or denied summary moves its key. Whether it made a
  // new key (its code in `novaChave`).
  static bool GuardarPacote(platform::db::Transaction& tr, const dfe::TdocZipCollectionItem& item,
                            std::int32_t cdtpchavedfe, std::int32_t& novaChave);
  // The NSU the company's counter is left at after an answer: its ultNSU, or the one
  // before the first packet that could not be read whole, so that the next query
  // asks for that packet again (the packets after it, stored now, are skipped
  // then). The text for the person naming those packets goes in `aviso` (empty
  // when every packet was read).
  static std::int64_t NSUAposResposta(const dfe::TRetDistDFeInt& r, std::string& aviso);
  // Refuses (ValidationError naming the element) an answer whose ultNSU,
  // maxNSU or a packet's NSU is not an NSU of the layout (digits, at most 15):
  // called before anything of the answer is stored.
  static void ConferirNSUs(const dfe::TRetDistDFeInt& r);
};

// The status filters of the manager, in their order.
enum class TSTDFE { sdaberto, sdlancado, sdcancelada, sddisponivel, sddesconhecimento, sdoperacaonaorealizada, sdtodas };

// A month of the manager's tree: the document type (1 NF-e, 2 CT-e), the year
// and the month (number and name).
struct MesDFe {
  std::int32_t cdtpchavedfe = 0;
  int ano = 0;
  int mes = 0;
  std::string nmmes;
};

class TControllerManagerDistribuicaoDFE {
 public:
  // "Consultar DFe": refused before the next allowed time (unless the company
  // turned the rule off), the times of this query and of the next allowed one
  // saved, then the NF-e query and the CT-e one (installed by the transport
  // documents).
  static void ConsultarDFe();
  static std::function<void()>& consultaCTe();
  // The list statement of the keys under a status filter and an optional month
  // condition (MesCondicao), newest first.
  static std::string SqlLista(TSTDFE filtro, const std::string& condicaoMes = {});
  // The condition of one month of the tree.
  static std::string MesCondicao(const MesDFe& m);
  // The caption of the panel under a filter ("Distribuição DFE - Aberto").
  static std::string Legenda(TSTDFE filtro);
  // The months that hold keys, by type and year.
  static std::vector<MesDFe> Meses();
  // Event 1 to 4 on the key row (event 4 with its justification, refused when
  // empty): through the NF-e controller for an NF-e key, the authority's refusal
  // raised with its code; through the CT-e controller (manifestacaoCTe) for a
  // CT-e key, which sends no event: the person is told so.
  static void Manifestar(std::int32_t tipo, std::int32_t cdchavedfe, const std::string& justificativa = {});
  // The CT-e controller's manifestation (installed by the transport
  // documents); true when an event was registered.
  static std::function<bool(TRecordManifestarDFE&)>& manifestacaoCTe();
  // The newest packet of a key; 0 when it has none.
  static std::int32_t UltimaDistribuicao(std::int32_t cdchavedfe);
  // Packets of a key.
  static int QuantidadeDistribuicoes(std::int32_t cdchavedfe);
  // The newest packet's XML of each key written as "<key>.xml" into the folder.
  static void Exportar(const std::filesystem::path& pasta, const std::vector<std::int32_t>& chaves);
  // The DANFE of the key's newest packet.
  static void Imprimir(std::int32_t cdchavedfe);
  // The goods-receipt XML import, installed by the goods receipt: the new
  // receipt's code for a document's text, 0 when none was saved.
  static std::function<std::int32_t(const std::string&)>& importarEntrada();
  // "Importar": the last distribution row's XML through that import; the
  // new receipt's code, 0 when none.
  static std::int32_t Importar(std::int32_t cdchavedfe);
  // The header's texts: last and highest NSU of NF-e and CT-e, the last query and
  // the next allowed one ("mm/dd/yyyy hh:mm:ss", empty when unset).
  struct Cabecalho {
    std::string nunsu, numaxnsu, nunsucte, numaxnsucte, tsdfe, tsdfeproximaconsulta;
  };
  static Cabecalho LerCabecalho();
};

}  // namespace orvane::einvoice
