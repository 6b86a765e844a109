#pragma once
// The national standard's documents: the DPS (the service declaration the national
// interface receives) and the authorised NFS-e that holds it. The flat groups are rows
// of element tables walked by the writer base; the groups are generators the
// own-API variants of other families override. Beyond the alerts every writer keeps,
// the writer records what it refuses to write as the interface would take it wrongly
// (a series that is not a number, an inscription over 14 digits, a value over its
// width): the provider stops the send on those before signing.
#include <string>
#include <vector>

#include "dfe/nfse/xml/writer.h"
#include "platform/dfe/timezone.h"

namespace orvane::dfe::nfse {

class TNFSeW_PadraoNacional : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  using Linha = TLinhaXml<TNFSeW_PadraoNacional>;

  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_PadraoNacional"; }

  // The DPS element, detached, for embedding in the NFS-e.
  XmlElement GerarDPS();
  // The authorised NFS-e element (detached; the document root is not touched).
  XmlElement GerarXmlNfse();
  // The NFS-e document as text, without the XML declaration.
  std::string XmlNfse();
  // The document whose root is the NFS-e (with the DPS inside) instead of the DPS: what
  // the own interfaces that take the NFS-e document are sent. True.
  bool GerarXmlRaizNfse();

  // The 42 digits of the DPS identifier: municipality (7), kind of inscription (1: CPF,
  // 2: CNPJ), inscription (14), series (5), number (15).
  static std::string GerarIdDPS(const std::string& codMun, const std::string& inscricao, const std::string& numero,
                                const std::string& serie);
  // The 50 digits of the access key: municipality (7), environment (1), kind of
  // inscription (1), inscription (14), number (13), year and month (4), nDFSe (9) and
  // the modulus-11 check digit.
  static std::string GerarIdNFSe(const std::string& codMun, const std::string& ambGer, const std::string& numero,
                                 const std::string& anoMes, const std::string& inscricao, const std::string& nDFSe);

  // Text written into every "versao" attribute.
  std::string FpVersao;
  // The UTC offsets of the date-times.
  platform::dfe::TimeZoneConf FusoHorario;
  // What stops the send ("tag: reason"), besides the alerts.
  std::vector<std::string> Recusas;

 protected:
  virtual XmlElement GerarInfDPS();
  virtual XmlElement GerarPrestador();
  virtual XmlElement GerarTomador();
  virtual XmlElement GerarIntermediario();
  virtual XmlElement GerarServico();
  virtual XmlElement GerarObra();
  virtual XmlElement GerarEnderecoExteriorObra(const TEndereco& e);
  virtual XmlElement GerarFornecedor(const TInfoPessoa& f);
  virtual XmlElement GerarValores();
  virtual XmlElement GerarTributacaoMunicipal();

  XmlElement GerarSubstituicao();
  // The provider's tax regime ("regTrib": Simples Nacional option, its calculation
  // regime, the special regime), as the families' own provider groups carry it too.
  XmlElement GerarRegimeTributario();
  // The identification block of a party (CNPJ/CPF, NIF or the reason for none; CAEPF, IM).
  void GerarIdentificacao(XmlElement pai, const TIdentificacao& id);
  // A party's "end": national (municipality) or foreign; `prestador` leaves out an
  // endNac without CEP.
  XmlElement GerarEnderecoParte(const TEndereco& e, bool prestador);
  XmlElement GerarEnderecoSitio(const TEndereco& e, bool exterior);
  XmlElement GerarComercioExterior();
  XmlElement GerarLocacao();
  XmlElement GerarEvento();
  XmlElement GerarInfoCompl();
  XmlElement GerarDeducoes();
  XmlElement GerarTributacaoFederal();
  XmlElement GerarTotalTributos();
  XmlElement GerarEmitente();
  XmlElement GerarValoresNfse();
  // The attribute and children of an NFSe element.
  void PreencherNfse(XmlElement e);

  // Date-time with the offset of the provider's state.
  std::string DataHoraComFuso(core::DateTime d) const;
  // The field routine, with an overwide value recorded as a refusal.
  XmlElement Campo(XmlElement pai, K tipo, const char* tag, int min, int max, int occ, const Val& v,
                   const char* desc = "");
  void Recusar(const std::string& tag, const std::string& motivo);
  // The rows of an element table, in order, through Campo.
  void EscreverLinhas(XmlElement pai, const std::vector<Linha>& linhas);
  // The DPS identifier into InfID.ID, with the checks of series and inscription.
  void DefinirIdDPS();
  // The emitting municipality the DPS declares (cLocEmi): the note's, else the emitter's
  // address's, else the component's city. Its Id is built from the same.
  std::string MunicipioEmissor() const;

 private:
  XmlElement raizDPS();
};

}  // namespace orvane::dfe::nfse
