#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dfe/common/distdfe.h"
#include "dfe/nfe/webservices/webservice.h"

namespace orvane::dfe::nfe {

// Fetches from the national distribution service the NF-e documents and events in which
// the company is a party: after the last NSU received, one NSU, or one access key.
// Every unpacked item gets a folder and file name (inside the download folders, never
// outside them), is listed in ListaArqs and, when saving, written: documents always,
// events only with Arquivos.SalvarEvento. 137 (nothing found) and 138 are true; any
// other code (656: excessive use) is false with the authority's text in Msg.
class TDistribuicaoDFe : public TNFeWebService {
 public:
  explicit TDistribuicaoDFe(TZAZiNFe& owner);
  ~TDistribuicaoDFe() override;
  std::string NomeClasse() const override { return "TDistribuicaoDFe"; }
  void Clear() override;

  int cUFAutor = 0;
  std::string CNPJCPF;
  std::string ultNSU;
  std::string NSU;
  std::string chNFe;

  TRetDistDFeInt& retDistDFeInt() { return *retorno_; }
  const std::string& NomeArq() const { return nomeArq_; }
  const std::vector<std::string>& ListaArqs() const { return listaArqs_; }

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string TextoDeLog() override;
  std::string TextoDeFalha(const std::exception&) override;

 private:
  std::filesystem::path PastaDistribuicao(const TdocZipCollectionItem& item) const;

  std::unique_ptr<TRetDistDFeInt> retorno_;
  std::string nomeArq_;
  std::vector<std::string> listaArqs_;
};

}  // namespace orvane::dfe::nfe
