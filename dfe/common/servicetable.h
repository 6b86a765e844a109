#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The table of the tax authorities' web-service addresses of one kind of document,
// read from the national portals' lists as the program ships them (for the NF-e
// dfe/nfe/services, copied to "services/nfe" beside the executable): `servicos.csv`
// (model, authorizer, environment, service, operation, version, address),
// `autorizadores.csv` (the authorizer of each state and model) and, where the folder
// has it, `nfce_consulta.csv` (the NFC-e QR-code and consultation addresses of each
// state). A component looks here after the entries of its override file
// (WebServices.ArquivoServicos), which win.
namespace orvane::dfe {

struct ServiceAddress {
  std::string url;
  std::string operacao;  // the SOAP operation the list names ("NFeAutorizacao4"); empty from an override
  double versao = 0;
  // The SOAP action an override gives ("<servico>_SoapAction"; "*" for none); empty:
  // the service's own.
  std::string soapAction;
};

class ServiceTable {
 public:
  // Reads the files of the folder; throws EZAZiDFeException naming the file when one
  // is missing or a line does not have the columns of its header. `documento` names
  // the kind of document in the messages ("NF-e", "CT-e", "MDF-e").
  static ServiceTable load(const std::filesystem::path& folder, std::string_view documento);

  // The authorizer serving the state for the model ("SVRS", "SP", ...); empty when the
  // state is not listed.
  std::string Autorizador(int modelo, std::string_view uf) const;
  // The row for the model (55, 65, 57, 58, ...), the table's authorizer key ("SP",
  // "SVRS", "AN", "SVCAN"), the environment and the service: the one of the highest version that is
  // not above `versao`. Service names compare without case; the component's names
  // "AdministrarCSCNFCe" and "EventoEPEC" are the list's "CscNFCe" and "RecepcaoEPEC".
  std::optional<ServiceAddress> Servico(int modelo, std::string_view autorizador, bool producao,
                                        std::string_view servico, double versao) const;
  // The NFC-e QR-code address ("URL-QRCode") or consultation address
  // ("URL-ConsultaNFCe") of a state; empty when the list has none. The QR-code address
  // serves every QR-code version.
  std::string EnderecoNFCe(std::string_view uf, bool producao, std::string_view servico) const;
  // The NFCom QR-code address of a state (`nfcom_consulta.csv`); empty when the list
  // has none.
  std::string EnderecoNFCom(std::string_view uf, bool producao) const;
  // Whether an address of the table lies on that host (lower case, with its port).
  bool TemHost(std::string_view host) const;

 private:
  struct Row {
    int modelo = 0;
    std::string autorizador;
    bool producao = false;
    std::string servico;  // lower case
    std::string operacao;
    double versao = 0;
    std::string url;
  };
  struct StateAuthorizer {
    std::string uf;
    int modelo = 0;
    std::string autorizador;
  };
  struct NFCeRow {
    std::string uf;
    bool producao = false;
    std::string qrCode;
    std::string consulta;
  };
  std::vector<Row> rows_;
  std::vector<StateAuthorizer> autorizadores_;
  std::vector<NFCeRow> nfce_;
  std::vector<NFCeRow> nfcom_;
};

}  // namespace orvane::dfe
