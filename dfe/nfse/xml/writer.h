#pragma once
// The base of every NFS-e document writer: the document, the emission context the
// provider copies in, the writer options, the layout switches the city's Params set,
// and the rules every layout shares (service-list item code, rate, consolidated
// service description, identifiers and file name, municipality names, the service
// list's descriptions). Content problems never stop a writer: they become alert lines
// and the document is written anyway; the provider decides what the alerts refuse.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/datetime.h"
#include "dfe/common/inifile.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/tipos.h"
#include "dfe/nfse/core/configuracoes.h"
#include "dfe/nfse/model/nfse.h"

namespace orvane::dfe::nfse {

class IZAZiNFSeXProvider;

// A money figure for a JSON member: rounded to the cent, so that a sum of binary
// fractions goes out as 0.3 and not as 0.30000000000000004.
inline double EmCentavos(double v) { return std::nearbyint(v * 100) / 100; }

enum class TFormatoItemListaServico : std::uint8_t {
  filsComFormatacao,
  filsSemFormatacao,
  filsComFormatacaoSemZeroEsquerda,
  filsSemFormatacaoSemZeroEsquerda,
  filsNaoSeAplica
};

struct TXmlWriterOptions : ZERUdOveRuzizeOptions {
  TXmlWriterOptions() {
    AjustarTagNro = true;
    AlertarCasasDecimais = true;
    GerarTagAssinatura = TZAZiTagAssinatura::taSempre;
  }
  bool ValidarListaServicos = false;
  // For the INI writer: write the optional sections too, and comment lines.
  bool GerarTodasSecoes = false;
  bool Documentar = false;
};

class TNFSeWClass;

// Where a layout's own keys of the INI interchange go: a section is opened, or found
// again, by name, and the keys are written into it as the INI writer writes its own.
class TNFSeIniSaida {
 public:
  virtual void AbrirSecao(const std::string& nome) = 0;
  virtual void Texto(const char* chave, const std::string& valor) = 0;
  virtual void Numero(const char* chave, double valor) = 0;

 protected:
  ~TNFSeIniSaida() = default;
};

// One element of a layout's table: its name, type (or the writer's own type setting,
// as the rate and the dates have), lengths, occurrence rule (the writer's switch, else
// a fixed value), reference, description and value; `quando`, when given, must hold.
template <class W>
struct TLinhaXml {
  using Valor = std::variant<std::string, double, std::int64_t, core::DateTime>;
  const char* tag;
  TZAZiTipoCampo tipo;
  TZAZiTipoCampo TNFSeWClass::*tipoDe;
  int min, max;
  int W::*ocorrencia;
  int fixo;
  const char* ref;
  const char* descricao;
  std::function<Valor(W&)> valor;
  std::function<bool(W&)> quando;
};

class TNFSeWClass : public ZERUdOveRuzize {
 public:
  using K = TZAZiTipoCampo;

  TNFSeWClass(IZAZiNFSeXProvider& provider, TNFSe& nfse);
  ~TNFSeWClass() override = default;

  // A writer with its layout switches set (a constructor cannot run an override).
  template <class W, class... A>
  static std::unique_ptr<W> Criar(A&&... args) {
    auto w = std::make_unique<W>(std::forward<A>(args)...);
    w->Configuracao();
    return w;
  }

  // The layout switches (Criar runs it); a writer calls the inherited one first, then
  // changes its own.
  virtual void Configuracao();
  // The layout's document; the base has no layout and raises.
  virtual bool GerarXml();
  // The writer's class name, as its errors give it.
  virtual std::string NomeClasse() const { return "TNFSeWClass"; }
  // The document as INI interchange text, through the INI writer with this writer's
  // city table and its GerarTodasSecoes and Documentar options.
  std::string GerarIni();
  // A layout's own keys of the INI interchange, beside the common sections: after the
  // identification, after the NFS-e's values (an NFS-e only) and before the reform's
  // documents. None in the base.
  virtual void GerarIniIdentificacaoNFSe(TNFSeIniSaida&) {}
  virtual void GerarIniValoresNFSe(TNFSeIniSaida&) {}
  virtual void GerarIniDocumentos(TNFSeIniSaida&) {}
  // The written document as text, without the XML declaration.
  std::string Xml() const;
  // The text layouts' lines (empty for XML layouts).
  std::string ConteudoTxt;
  // The digits of InfID.ID followed by ".xml".
  std::string ObterNomeArquivo() const;

  TNFSe& NFSe;
  TXmlWriterOptions Opcoes;
  TVersaoNFSe VersaoNFSe = TVersaoNFSe::ve100;
  TZAZiTipoAmbiente Ambiente = TZAZiTipoAmbiente::taHomologacao;
  int CodMunEmit = 0;
  std::string Usuario, Senha, ChaveAcesso, ChaveAutoriz, FraseSecreta;
  std::string CNPJPrefeitura;
  TnfseProvedor Provedor = TnfseProvedor::proNenhum;
  std::string CNPJEmitente;
  K FormatoEmissao = K::tcDatHor;
  K FormatoCompetencia = K::tcDatHor;
  TFormatoItemListaServico FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacao;
  TFormatoDiscriminacao FormatoDiscriminacao = TFormatoDiscriminacao::fdNenhum;
  K FormatoAliq = K::tcDe4;
  bool DivAliq100 = false;
  int NrMinExigISS = 1, NrMaxExigISS = 1, NrOcorrItemListaServico = 1;
  bool GerarIDRps = false;
  bool GerarNSRps = true;
  // The component's city table (not owned).
  const TIniFile* IniParams = nullptr;
  int NrOcorrtpOper = 0, NrOcorrindDest = 1, NrOcorrCST = 1, NrOcorrcCredPres = 0, NrOcorrCSTReg = 1;
  bool GerarDest = true, GerarImovel = true, GerargReeRepRes = true, GerarTribRegular = true, GerargDif = true;
  int NrOcorrtpAmb = 1, NrOcorrindFinal = 0, NrOcorrcIndOp = 1, NrOcorrfinNFSe = 1;
  std::string TagIBSCBS = "IBSCBS", TagCST = "CST", TagCSTReg = "CSTReg";
  bool IDNFSeVazio = false, IDDPSVazio = false, GerarIBSCBSNFSe = false;
  int TamMinimo = 1;
  int NrOcorrnNFSe = 1;

  // The service-list item code in the given form: dotted AA.BB (AA.BB.CC above four
  // digits), its digits, either without a leading zero, or unchanged.
  static std::string FormatarItemServico(const std::string& codigo, TFormatoItemListaServico formato);
  // A rate below 1 is a fraction: times 100; then divided by 100 when asked.
  static double NormatizarAliquota(double aliquota, bool dividir100);
  // The items' descriptions and totals into the service (as FormatoDiscriminacao says);
  // nothing when the note has no items.
  void ConsolidarServicos();
  // The state and name the city table gives the municipality (empty when absent).
  std::string ObterNomeMunicipio(int codigoIbge, std::string& uf) const;
  // The service list's description of a code (its digits), from the external file when
  // the provider says so, else from the loaded table; empty when absent.
  std::string ObterDescricaoServico(const std::string& codigo);
  // Loads the service-list table once: the provider's file when it exists, else the
  // embedded table.
  void CarregarIniParamsTab(bool somenteUmaVez = true);
  std::string ParamsTabW;

 protected:
  // InfID.ID: "Rps_" (or "Dec_") + the RPS number's digits + the series.
  virtual void GerarIdRps();
  virtual void GerarIdDeclaracao();
  // An element not yet placed (named with the default prefix when one is set).
  XmlElement CriarElemento(const std::string& nome);
  // "CpfCnpj" with "Cnpj" (more than 11 digits) or "Cpf".
  XmlElement GerarCpfCnpj(const std::string& cpfCnpj);
  // The reform's IBS/CBS groups: of a declaration (named by TagIBSCBS), its recipient,
  // values, reimbursement documents and taxation; and the NFS-e group of provider
  // layouts. Each returns its element, or none when the group is not written.
  virtual XmlElement GerarIBSCBSNacional(const TIBSCBSDPS& ibscbs);
  // Whether a declaration's IBS/CBS data are filled (the recipient's name, the property's
  // cCIB, CEP or foreign postal code, or the taxation's CST), as the layouts that write
  // the group only then test it.
  static bool TemIBSCBSNacional(const TIBSCBSDPS& ibscbs);
  virtual XmlElement GerarDestinatarioIBSCBS(const TDadosdaPessoa& dest);
  virtual XmlElement GerarValoresIBSCBS(const Tvalorestrib& valores);
  virtual std::vector<XmlElement> GerarDocumentos(const TdocumentosCollection& documentos);
  virtual XmlElement GerargIBSCBS(const TgIBSCBS& g);
  XmlElement GerarIBSCBS(const TIBSCBSNfse& ibscbs);
  // The option's line-break marker replaced by the provider's.
  std::string TrocarQuebraLinha(const std::string& texto) const;
  // Writes the rows of a table into `pai`, in order.
  template <class W>
  void Escrever(XmlElement pai, const std::vector<TLinhaXml<W>>& linhas) {
    W& w = static_cast<W&>(*this);
    for (const TLinhaXml<W>& l : linhas) {
      if (l.quando && !l.quando(w)) continue;
      const int occ = l.ocorrencia ? w.*l.ocorrencia : l.fixo;
      if (occ < 0) continue;
      const K tipo = l.tipoDe ? this->*l.tipoDe : l.tipo;
      const typename TLinhaXml<W>::Valor v = l.valor(w);
      std::visit([&](const auto& x) { campo(pai, tipo, l.ref, l.tag, l.min, l.max, occ, Val(x), l.descricao); }, v);
    }
  }
  // Appends `filho` when a generator returned one.
  static void Anexar(XmlElement pai, XmlElement filho) {
    if (filho) pai.append(filho);
  }

  IZAZiNFSeXProvider& provider_;
  std::string PrefixoPadrao;

 private:
  TIniFile tabela_;
  bool tabelaCarregada_ = false;
};

}  // namespace orvane::dfe::nfse
