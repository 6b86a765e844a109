#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/webdb.h"

namespace orvane::core {
class Interaction;
}

namespace orvane::app {

// The vendor's legal name and the logins of its staff (separated by ";" or
// ","): installation settings. Empty: no session is in staff mode.
inline constexpr const char* kSettingRazaoSocialFornecedor = "RazaoSocialSoftwareHouse";
inline constexpr const char* kSettingLoginsEquipe = "LoginsEquipeSoftwareHouse";

// Who the release dialog works for: the session's company and user.
struct ContextoRelease {
  std::string cnpj;
  std::string rzsocial;
  std::string nmempresa;
  std::string usulogin;
  std::int32_t cduf = 0;
};

// One support ticket of the vendor's web database (`zvchamado`).
struct Chamado {
  std::int64_t cdzvchamado = 0;  // 0: not stored yet
  std::int32_t cdzvtpchamado = 0;
  std::int32_t cdzvstchamado = 0;
  std::int32_t cdzvtela = 0;
  std::int32_t cdzvversao = 0;
  std::int32_t cdtarefa = 0;
  std::string cnpj;
  std::string dszvchamado;
};

// The rules of the release dialog without the screen: the release history
// and the company's support tickets in the vendor's web database, the staff's
// maintenance of screens, statuses, types and versions, and the refresh of the
// approximate-tax table. Every statement binds its values. Outside staff mode
// every ticket list holds only the company's own tickets. Errors of the web
// database reach the caller.
class TControllerDialogoRelease {
 public:
  TControllerDialogoRelease(platform::db::WebConnection& consite, ContextoRelease contexto);
  // The one of the session's company and user, on the session's web connection.
  static ContextoRelease ContextoSessao();

  // The company's legal name is the vendor's and the user's login one of its
  // staff logins (settings; letter case ignored).
  bool ModoEquipe() const { return equipe_; }
  const ContextoRelease& contexto() const { return ctx_; }

  // The version nodes: number, " - ", then the availability as text when set,
  // else the status name; newest first.
  std::vector<std::string> NosVersao();
  // The version number of a version node (its text up to " - ").
  static std::string VersaoDoNo(const std::string& texto);

  platform::db::WebResult ChamadosDaEmpresa();
  platform::db::WebResult ChamadosEmAberto();
  platform::db::WebResult ChamadosDaVersao(const std::string& nuversao);

  // The lookups; customers only in staff mode (empty otherwise).
  platform::db::WebResult Tipos();
  platform::db::WebResult Status();
  platform::db::WebResult Telas();
  platform::db::WebResult Versoes();
  platform::db::WebResult StatusVersao();
  platform::db::WebResult Clientes();

  // A new ticket: type 1, status 1.
  static Chamado Novo();
  Chamado Ler(std::int64_t cdzvchamado);
  // Refuses an empty description ("Descrição do chamado é um campo
  // obrigatório."); a ticket without a customer takes the company's CNPJ
  // (outside staff mode always the company's). A new ticket takes the web
  // table's generated key. The key.
  std::int64_t Gravar(Chamado& chamado);
  // Whether "Editar" shows: while "Novo" shows and the ticket's status is not
  // 2, 3 or 4; in staff mode always.
  bool PodeEditar(bool novoVisivel, std::int32_t cdzvstchamado) const;

  // Staff mode: a row of "zvtela", "zvstchamado", "zvtpchamado" or "zvversao"
  // written as edited in its grid (code 0 or absent: a new row, keyed by the
  // table). Columns are those of the table; unknown ones are refused.
  std::int64_t GravarLinha(const std::string& tabela, const std::vector<std::pair<std::string, core::Value>>& valores);

  // The approximate-tax table: whether the newest web version is stored,
  // its id, and the update of the company's state from it (the person is told
  // how it went).
  bool VersaoIBTTaxAtualizada();
  std::int32_t UltimaVersaoIBTTax();
  bool AtualizarTabelaIbttax(core::Interaction& person);

 private:
  platform::db::WebResult chamados(const std::string& sql, platform::db::Params params);
  platform::db::WebConnection& consite_;
  ContextoRelease ctx_;
  bool equipe_ = false;
};

}  // namespace orvane::app
