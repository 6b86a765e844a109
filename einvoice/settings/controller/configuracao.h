#pragma once
// The rules of the DF-e settings dialog "Configuração" that do not depend on
// the screen: the company's settings rows read with the defaults a new company
// sees, a column's value as the page shows it and back (numbers checked, a
// secret shown in clear only on its masked field and stored protected), the
// contingency justification the NF-e emission forms need, the preset servers of
// the e-mail send types, and the save of every row.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvane::persistence {
class TPersistentObject;
}

namespace orvane::einvoice {

// The settings row a page field belongs to.
enum class LinhaDfe { Certificado, WebService, NFE, NFSE, CTE, CIOT, Averbacao, MDFE, Email, Danfe };

class TControllerConfiguracao {
 public:
  // Rereads the company's rows and applies, in memory, the defaults of a company
  // that has none (libraries 4, 3, 2, 2; the company's state, 5000 ms, SSL type 1,
  // 5 attempts; NF-e version 310, emission forms 1, "Atualizar XML", the shipped
  // schemas; CT-e 300, CIOT 500 with operator 2, MDF-e 3 with print type 2; DANFE
  // print type 1; the NFS-e schemas in the provider's and version's folder). The NFS-e
  // and insurance rows are inserted when missing.
  static void Abrir();
  static persistence::TPersistentObject& Registro(LinhaDfe linha);
  // A column's value as text ("" for an empty code; a secret in clear).
  static std::string Texto(LinhaDfe linha, const std::string& coluna);
  // The page's text into the column: whole numbers and decimals are checked (a
  // text that is not one raises naming `campo` and `rotulo`), an empty number
  // is 0, a secret is stored protected.
  static void Atribuir(LinhaDfe linha, const std::string& coluna, const std::string& texto,
                       const std::string& campo = {}, const std::string& rotulo = {});
  // The NF-e emission forms 2, 6, 7 and 8 need a justification of 15 characters
  // or more; `nomeForma` names the form in the message.
  static void ValidarContingencia(std::int32_t forma, const std::string& justificativa, const std::string& nomeForma);
  // Writes every row of the company.
  static void Salvar();
  // The SMTP host and port a send type fills in (1 Gmail, 2 UOL, 3
  // Hotmail/Live/Outlook: the installation's preset hosts); empty for the others.
  static std::pair<std::string, std::string> PresetEmail(std::int32_t tpenvio);
  // The schemas folder an empty field takes on the NF-e, CT-e, MDF-e, CIOT and
  // insurance pages.
  static std::string PastaSchemasPadrao(LinhaDfe linha);
  // The rows of a code table (code, name) in code order.
  static std::vector<std::pair<std::int64_t, std::string>> Lista(const std::string& tabela);
};

}  // namespace orvane::einvoice
