#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "transport/cte/orm/cte.h"

namespace orvane::platform::db {
class Dataset;
class Transaction;
}

namespace orvane::transport {

// The taker's ICMS-contributor indicator (the document's indIEDest).
enum class TindIEDest { inContribuinte = 0, inIsento = 1, inNaoContribuinte = 2 };

// What the CFOP of the parties gives: the CFOP, the ICMS situation and rates.
struct CfopCte {
  std::int32_t cdcfop = 0;
  bool conhecido = false;  // the session's CFOP table lists it
  std::string nusticms;
  core::Currency vlbaseicms;
  core::Currency vlicms;
  double alicms = 0;
  double aloutra = 0;
  core::Currency vlbaseoutra;
  core::Currency vloutra;
  bool zerar = false;  // base, value and rates become 0
};

// The CT-e rules the CT-e form needs that do not depend on the screen: the
// CFOP and ICMS of the parties, the month taxes of the vehicle owners after a
// save or a delete, the interstate difference, the taker's indicator, the
// observation lines and the XML export.
class TControllerCTE {
 public:
  TCte tela;   // the CT-e as on the screen
  TCte dados;  // the CT-e as it was shown

  // After a save: the owners of `tela`'s and `dados`' freight rows, each once,
  // with the month of `tela`: their rows, balances and open payables, in one
  // transaction of its own, or the rows added to `sql` and the payables
  // written in `tr` when both are given (the save's transaction, in which the
  // rows are read too). The paid payables left as they were are in `avisos`.
  void salvar(persistence::TCmdSQLList* sql = nullptr, platform::db::Transaction* tr = nullptr);
  // After a delete: the owners of `dados`' freight rows.
  void excluir(persistence::TCmdSQLList* sql = nullptr, platform::db::Transaction* tr = nullptr);
  // The owners' month recomputation of `salvar`, as statements, and the
  // payables of the rows with their new amounts.
  void comandosRecalculo(persistence::TCmdSQLList& sql, bool comTela, platform::db::Transaction* tr = nullptr,
                         std::vector<AutpagtoRecalculado>* autpagtos = nullptr) const;
  // The payables of the last recomputation that something was paid on, left
  // with their amount: each text names one and the difference.
  std::vector<std::string> avisos;
  // Tells the person each of `avisos` (once the write committed) and clears them.
  void mostrarAvisos();

  static std::int32_t CodigoCTE(std::int32_t anucte, std::int32_t acdserie);
  static bool CTEDifal(const TCte& acte);
  static TindIEDest ObterTpcnindIEDest(const TCte& acte);
  static void check_preenchimento_ramo_atividade_no_tomador_de_servico(std::int32_t acdrmatividade,
                                                                        std::int64_t acdcliente);
  // The CFOP and ICMS of the parties of `cte` (loaded and resolved first).
  static CfopCte calcularCfop(TCte& cte);
  // The same written into the form's main dataset; a CFOP the session does
  // not know leaves the dataset as it was.
  static void set_cfop(platform::db::Dataset& dataset, TCte& cte);
  static std::string get_codigo_tomador(platform::db::Dataset& dataset);

  // The observation with one more line (unchanged when a line holds it).
  static std::string adicionarLinha(const std::string& observacao, const std::string& linha);
  std::string getduplicata(platform::db::Dataset& qryduplicata, const std::string& observacao);
  std::string getnota(platform::db::Dataset& dtscteinfdocnfe, platform::db::Dataset& dtscteinfdocoutro,
                      const std::string& observacao);
  std::string getRodoviario(platform::db::Dataset& dtsctetransportadora, const std::string& observacao);
  std::string getSubcontratado(platform::db::Dataset& dtsctetransportadora, const std::string& observacao);
  // The observation texts of the freight rows; the carrier-freight rules
  // install them (empty until then).
  using TextoFretes = std::function<std::string(const TctetransportadoraList&)>;
  static TextoFretes& observacaoRodoviario();
  static TextoFretes& observacaoSubcontratado();

  // The name of the exported file: the access key when it is one of the
  // published form, else the number; another key is refused.
  static std::string NomeArquivoXML(const std::string& nuchavenfe, std::int32_t nucte);
  // Writes the CT-e's XML into a folder the person chooses; `xmlComponente`
  // is the document the CT-e component holds (empty when none).
  void ExportarXML(platform::db::Dataset& dataset, const std::string& xmlComponente = {});

 private:
  void recalcular(persistence::TCmdSQLList* sql, bool comTela, platform::db::Transaction* tr);
};

}  // namespace orvane::transport
