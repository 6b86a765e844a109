#pragma once
#include <ostream>
#include <string>

#include "dfe/common/dfereport.h"
#include "dfe/nfse/codes/tipos.h"

// The print component of the NFS-e (DANFSe). This class links to the component,
// carries the print settings every printed form reads, and names what a printed form
// must do; the forms themselves are its descendants, and this class raises the name
// of each print it cannot do itself.
namespace orvane::dfe::nfse {

class TNFSe;
class TZAZiNFSeX;

enum class TTipoDANFSE : std::uint8_t { tpGeral, tpPadraoNacional };

// The provider's own data a form may print besides the document's (the logo).
struct TPrestadorConfig {
  std::string RazaoSocial, NomeFantasia, InscricaoMunicipal, InscricaoEstadual, CNPJ, Endereco, Complemento,
      Municipio, UF, Fone, EMail, Logo, Numero, CEP, Bairro, CodigoMunicipio;
};

struct TTomadorConfig {
  std::string InscricaoEstadual, InscricaoMunicipal, Fone, Endereco, Complemento, Email;
};

class TZAZiNFSeXDANFSeClass : public TZAZiDFeReport {
 public:
  TZAZiNFSeXDANFSeClass() = default;
  ~TZAZiNFSeXDANFSeClass() override;
  std::string ClassName() const override { return "TZAZiNFSeXDANFSeClass"; }

  TZAZiNFSeX* ZAZiNFSe() const { return nfse_; }
  // Links to the component (and the component to this one); none unlinks.
  void SetZAZiNFSe(TZAZiNFSeX* componente);

  TnfseProvedor Provedor = TnfseProvedor::proNenhum;
  TnfseSimNao Producao = TnfseSimNao::snSim;
  std::string OutrasInformacaoesImp;
  // The city hall's name, printed on the form.
  std::string Prefeitura;
  std::string Atividade;
  // Print the note as cancelled.
  bool Cancelada = false;
  bool ImprimeCanhoto = false;
  TTipoDANFSE TipoDANFSE = TTipoDANFSE::tpGeral;
  int TamanhoFonte = 6;
  // Note and RPS numbers as "0000.00000000123".
  bool FormatarNumeroDocumentoNFSe = true;
  bool DataCompetenciaCompleta = false;
  // The NFS-e logo: a file name, or the picture data itself.
  std::string LogoNFSe;
  TPrestadorConfig Prestador;
  TTomadorConfig Tomador;

  // The taker's data of the note fills what it has into Tomador; the other
  // form takes the note at that position (from 0) of the linked component.
  void SetDadosTomador(const TNFSe& nfse);
  void SetDadosTomador(std::size_t posicao);

  // One document, or every note of the linked component's list when none.
  virtual void VisualizarDANFSe(const TNFSe* nfse);
  virtual void ImprimirDANFSe(const TNFSe* nfse);
  virtual void ImprimirDANFSePDF(const TNFSe* nfse);
  virtual void ImprimirDANFSePDF(std::ostream& saida, const TNFSe* nfse);

 private:
  friend class TZAZiNFSeX;
  TZAZiNFSeX* nfse_ = nullptr;
};

}  // namespace orvane::dfe::nfse
